/*
 * Turns a day count and a picture into text in one pass from left to right. The value is first
 * split into a date and a time of day, which travel with the locale and the growing output in one
 * context. The main loop then cuts the picture into runs of equal characters and hands the date
 * and time letters to helpers that append to that output. Quoted text is taken out before runs are
 * counted, so letters inside it stay plain text.
 */
#include "platform/DateTimePicture.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QTime>

#include <cmath>
#include <string>

namespace platform {

namespace {

constexpr double kFirstDay = -693593.0; // 1 January 0001
constexpr double kLastDay = 2958466.0;  // 1 January 10000
constexpr int64_t kMsPerDay = 86400000;

struct PictureContext
{
    QDate date;
    QTime time;
    QLocale locale;
    QString out;
};

// Fills with zeros on the left but never cuts: 7 in width 2 gives 07, while 2024 in width 2 would
// stay 2024.
QString Padded(int value, int width)
{
    return QString::number(value).rightJustified(width, u'0');
}

void AppendDay(PictureContext &c, int run)
{
    if (run == 1)
        c.out += QString::number(c.date.day());
    else if (run == 2)
        c.out += Padded(c.date.day(), 2);
    else if (run == 3)
        c.out += c.locale.dayName(c.date.dayOfWeek(), QLocale::ShortFormat);
    else if (run == 4)
        c.out += c.locale.dayName(c.date.dayOfWeek(), QLocale::LongFormat);
    else if (run == 5)
        c.out += c.locale.toString(c.date, QLocale::ShortFormat);
    else
        c.out += c.locale.toString(c.date, QLocale::LongFormat);
}

void AppendMonth(PictureContext &c, int run)
{
    if (run == 1)
        c.out += QString::number(c.date.month());
    else if (run == 2)
        c.out += Padded(c.date.month(), 2);
    else
        c.out += c.locale.monthName(c.date.month(),
                                    run == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
}

// Year 2005 gives 5 for one letter, 05 for two and 2005 for three or more; year 33 gives 0033
// there.
void AppendYear(PictureContext &c, int run)
{
    const int year = c.date.year();
    if (run == 1)
        c.out += QString::number(year % 100);
    else if (run == 2)
        c.out += Padded(year % 100, 2);
    else
        c.out += Padded(year, 4);
}

void AppendHour(PictureContext &c, int run, bool twelve)
{
    int hour = c.time.hour();
    if (twelve) {
        // Hours 0 and 12 both leave 0 here and are written as 12; 13 becomes 1.
        hour %= 12;
        if (hour == 0)
            hour = 12;
    }
    c.out += run == 1 ? QString::number(hour) : Padded(hour, 2);
}

void AppendDesignator(PictureContext &c, int run)
{
    const QString text = c.time.hour() < 12 ? c.locale.amText() : c.locale.pmText();
    c.out += run == 1 ? text.left(1) : text;
}

// Text between single quotes, two quotes standing for one; returns the index after it.
qsizetype AppendQuoted(PictureContext &c, const QString &picture, qsizetype i)
{
    ++i;
    while (i < picture.size()) {
        if (picture[i] == u'\'') {
            if (i + 1 < picture.size() && picture[i + 1] == u'\'') {
                c.out += u'\'';
                i += 2;
                continue;
            }
            return i + 1;
        }
        c.out += picture[i++];
    }
    // A quote left open runs to the end of the picture, and the returned index ends the caller's
    // loop.
    return i;
}

QLocale LocaleOf(std::string_view tag)
{
    const QLocale locale(QString::fromUtf8(tag.data(), static_cast<qsizetype>(tag.size())));
    // QLocale falls back to the C locale for a tag it does not know, so that language marks a
    // failed lookup.
    return locale.language() == QLocale::C ? QLocale::system() : locale;
}

} // namespace

WideString FormatDateTimePicture(double value, std::u16string_view picture,
                                 std::string_view localeTag)
{
    if (!std::isfinite(value) || value < kFirstDay || value >= kLastDay)
        return {};
    // The fraction counts forward from midnight even for negative values: -1.25 is 29 December
    // 1899 at 06:00, not 28 December at 18:00.
    const double whole = std::trunc(value);
    int64_t ms = std::llround(std::fabs(value - whole) * static_cast<double>(kMsPerDay));
    // A fraction just under one can round up to 86400000, which is no valid QTime; the cap keeps
    // it at 23:59:59.999 on the same day.
    ms = std::min(ms, kMsPerDay - 1);
    PictureContext c{QDate(1899, 12, 30).addDays(static_cast<qint64>(whole)),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)),
                     LocaleOf(localeTag),
                     {}};
    const QString text = QString::fromUtf16(picture.data(), static_cast<qsizetype>(picture.size()));
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar letter = text[i];
        if (letter == u'\'') {
            i = AppendQuoted(c, text, i);
            continue;
        }
        qsizetype end = i + 1;
        while (end < text.size() && text[end] == letter)
            ++end;
        const int run = static_cast<int>(end - i);
        switch (letter.unicode()) {
        case u'd':
            AppendDay(c, run);
            break;
        case u'M':
            AppendMonth(c, run);
            break;
        case u'y':
            AppendYear(c, run);
            break;
        case u'h':
        case u'H':
            AppendHour(c, std::min(run, 2), letter == u'h');
            break;
        case u'm':
            c.out += run == 1 ? QString::number(c.time.minute()) : Padded(c.time.minute(), 2);
            break;
        case u's':
            c.out += run == 1 ? QString::number(c.time.second()) : Padded(c.time.second(), 2);
            break;
        case u't':
            AppendDesignator(c, run);
            break;
        default:
            c.out += text.mid(i, run);
            break;
        }
        i = end;
    }
    return WideString(reinterpret_cast<const char16_t *>(c.out.utf16()),
                      static_cast<size_t>(c.out.size()));
}

} // namespace platform
