#include "platform/SearchLocale.h"

#include <QChar>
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

} // namespace platform
