/*
 * Converts texts between the forms used in settings, encoded data and display. The four line break
 * functions share one replacing template for narrow and wide text, and the Base64 decoder works
 * through the text in groups of four characters.
 */
#include "foundation/text/TextConversions.h"

#include <QLocale>
#include <QString>

#include <string>

namespace {

// Goes left to right and does not look at replaced text again, so "|||" becomes a line break and
// one bar. An empty from would never advance.
template <typename Char>
std::basic_string<Char> ReplaceAll(std::basic_string_view<Char> text,
                                   std::basic_string_view<Char> from,
                                   std::basic_string_view<Char> to)
{
    std::basic_string<Char> out;
    out.reserve(text.size());
    size_t start = 0;
    for (size_t hit = text.find(from); hit != text.npos; hit = text.find(from, start)) {
        out.append(text.substr(start, hit - start)).append(to);
        start = hit + from.size();
    }
    out.append(text.substr(start));
    return out;
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

int Base64Value(char c)
{
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Appends the bytes of one four-character group; false when the group is malformed.
// A "=" ends the group: two characters before it give one byte, three give two.
bool DecodeBase64Group(std::string_view group, AnsiString &out)
{
    uint32_t bits = 0;
    size_t count = 0;
    while (count < 4 && group[count] != '=') {
        const int value = Base64Value(group[count]);
        if (value < 0)
            return false;
        // Each character adds six bits from the top of a 24-bit value: "TWFu" gives 0x4D616E, the
        // bytes of "Man".
        bits |= static_cast<uint32_t>(value) << (18 - 6 * count);
        ++count;
    }
    if (count < 2)
        return false; // a lone character holds no whole byte
    // Characters yield one byte fewer than their count, taken from the top: "TQ==" gives just "M".
    for (size_t i = 0; i + 1 < count; ++i)
        out.push_back(static_cast<char>(bits >> (16 - 8 * i)));
    return true;
}

} // namespace

AnsiString BarsToLineBreaks(std::string_view text)
{
    return ReplaceAll<char>(text, "||", "\r\n");
}

WideString BarsToLineBreaksW(std::u16string_view text)
{
    return ReplaceAll<char16_t>(text, u"||", u"\r\n");
}

AnsiString LineBreaksToBars(std::string_view text)
{
    return ReplaceAll<char>(text, "\r\n", "||");
}

WideString LineBreaksToBarsW(std::u16string_view text)
{
    return ReplaceAll<char16_t>(text, u"\r\n", u"||");
}

int32_t HexToInt(std::string_view text)
{
    if (text.empty() || text.size() > 8)
        return kNoHexValue;
    uint32_t value = 0;
    for (size_t place = 0; place < text.size(); ++place) {
        // Place 0 is the last character. "1G2F" stops at the G and gives 0x2F, which is 47; a text
        // ending in a non-digit gives 0.
        const int digit = HexDigitValue(text[text.size() - 1 - place]);
        if (digit < 0)
            break;
        value |= static_cast<uint32_t>(digit) << (4 * place);
    }
    // Eight digits can set the top bit; from 80000000 on the value does not fit a positive
    // int32_t.
    if (value > static_cast<uint32_t>(INT32_MAX))
        return kNoHexValue;
    return static_cast<int32_t>(value);
}

void Base64DecodeInPlace(AnsiString &text)
{
    AnsiString bytes;
    if (text.size() % 4 == 0) {
        bytes.reserve(text.size() / 4 * 3);
        for (size_t i = 0; i < text.size(); i += 4) {
            if (!DecodeBase64Group(std::string_view(text).substr(i, 4), bytes)) {
                // Drops the groups already decoded, so a malformed text never leaves a partial
                // result.
                bytes.clear();
                break;
            }
        }
    }
    text = std::move(bytes);
}

AnsiString UseLocaleDecimalSeparator(std::string_view text)
{
    // Kept as a string because the separator may take more than one byte in UTF-8.
    const AnsiString separator = QLocale().decimalPoint().toStdString();
    AnsiString out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == ',' || c == '.')
            out += separator;
        else
            out += c;
    }
    return out;
}
