/*
 * Writes the hyper box's mark-up: links, number groups and plain decimals. The Append functions
 * extend the caller's string, the Make functions return a new one. Link text goes in unchanged,
 * control codes included, unless it is marked as Document or has been through MarkupSafeText.
 */
#include "forms/HyperBoxMarkup.h"

#include <charconv>

using namespace hyper;

namespace {

// Code units below 32 from position start on become spaces.
void MakeSafe(QString &text, qsizetype start)
{
    for (qsizetype i = start; i < text.size(); ++i)
        if (text[i].unicode() < kSpace)
            text[i] = QChar(kSpace);
}

} // namespace

QString MakeHyperLinkMarkup(int32_t number, const QString &text)
{
    QString out;
    AppendHyperLink(out, number, text);
    return out;
}

void AppendHyperLink(QString &out, int32_t number, QStringView text, TLinkText kind)
{
    out += QChar(kLink);
    out += QChar(kNumbers);
    AppendDecimal(out, number);
    out += QChar(kNumbersEnd);
    // Cleaning starts here and runs before the closing code is added; otherwise it would turn the
    // link's own codes into spaces.
    const qsizetype start = out.size();
    out += text;
    if (kind == TLinkText::Document)
        MakeSafe(out, start);
    out += QChar(kLink);
}

void AppendDecimal(QString &out, int64_t number)
{
    // The longest int64_t has 19 digits and a sign, 20 characters, so the conversion cannot run
    // out of room.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out += QLatin1StringView(digits, end - digits);
}

void AppendNumberGroup(QString &out, char16_t code, int64_t number)
{
    out += QChar(code);
    AppendDecimal(out, number);
    out += QChar(code);
}

// For 12 and 7 the numbers read 12:7, which BuildLinks splits into Number and Second.
QString MakeHyperLinkMarkupEx(int32_t number, int32_t second, const QString &text)
{
    return QString(QChar(kLink)) + QChar(kNumbers) + QString::number(number) +
           QChar(kNumberSeparator) + QString::number(second) + QChar(kNumbersEnd) + text +
           QChar(kLink);
}

QString MarkupSafeText(QString text)
{
    MakeSafe(text, 0);
    return text;
}
