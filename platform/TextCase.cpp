/*
 * Copies UTF-16 text into a QString, maps its case there and copies it back. The result can differ
 * in length: "ß" becomes "SS" in upper case.
 */
#include "platform/TextCase.h"

#include <QChar>
#include <QString>

namespace platform {

namespace {

QString ToQString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

WideString FromQString(const QString &text)
{
    return WideString(reinterpret_cast<const char16_t *>(text.utf16()),
                      static_cast<size_t>(text.size()));
}

} // namespace

WideString UpperCaseText(std::u16string_view text)
{
    return FromQString(ToQString(text).toUpper());
}

WideString LowerCaseText(std::u16string_view text)
{
    return FromQString(ToQString(text).toLower());
}

bool IsLetterOrDigitUnit(char16_t unit)
{
    // Half of a surrogate pair is no letter by itself, so characters beyond U+FFFF give false.
    return QChar(unit).isLetterOrNumber();
}

} // namespace platform
