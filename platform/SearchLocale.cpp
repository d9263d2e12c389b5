#include "platform/SearchLocale.h"

#include <QChar>
#include <QCollator>
#include <QLocale>
#include <QString>

namespace platform {

AnsiString UserLocaleTag()
{
    const QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C)
        return {};
    return locale.name().replace(u'_', u'-').toStdString();
}

char16_t UserListSeparator()
{
    // Qt has no list separator of its own; the system's convention follows the decimal one.
    return QLocale::system().decimalPoint() == QStringLiteral(",") ? u';' : u',';
}

bool IsLetterUnit(char16_t unit)
{
    return QChar(unit).isLetter();
}

char16_t UpperCaseUnit(char16_t unit)
{
    return QChar(unit).toUpper().unicode();
}

char16_t LowerCaseUnit(char16_t unit)
{
    return QChar(unit).toLower().unicode();
}

bool LocaleEqual(std::u16string_view a, std::u16string_view b, bool ignoreCase)
{
    if (a == b)
        return true;
    if (!ignoreCase)
        return false;
    static thread_local QCollator collator = [] {
        QCollator c(QLocale::system());
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(QStringView(a.data(), static_cast<qsizetype>(a.size())),
                            QStringView(b.data(), static_cast<qsizetype>(b.size()))) == 0;
}

} // namespace platform
