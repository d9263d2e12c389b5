/*
 * Turns the text of a character code into a character in two steps: ParseCharCode takes off the X
 * and the leading zeros and keeps what they say as flag and mode, then CharacterOfCode reads the
 * digits, checks the range and maps the value. The same number differs by mode: "150" gives û,
 * "0150" an en dash, "00150" U+0096. TrailingHexDigits picks the digits out of running text.
 */
#include "docwindow/keys/CharacterCodes.h"

#include "foundation/text/DecimalText.h"
#include "foundation/text/TextConversions.h"
#include "platform/CodePage.h"

namespace {

// The code pages of the US keyboard layout's language.
constexpr int32_t kKeyboardAnsiCodePage = 1252;
constexpr int32_t kKeyboardOemCodePage = 437;
constexpr int32_t kNoValue = INT32_MIN;
constexpr char16_t kOptionalHyphen = 0x001F;

// Code page 437's pictures for the control codes 1-31.
constexpr char16_t kOemGraphics[31] = {
    0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC,
    0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

std::optional<char16_t> FromCodePage(int32_t codePage, int32_t value)
{
    // The value must lie within 0-255, since the cast keeps only its low byte.
    const char byte = static_cast<char>(value);
    const std::optional<WideString> text = platform::CodePageToWide(codePage, {&byte, 1});
    if (!text || text->size() != 1 || (*text)[0] == 0xFFFD)
        return std::nullopt;
    return (*text)[0];
}

} // namespace

bool IsHexDigit(char16_t ch)
{
    return (ch >= u'0' && ch <= u'9') || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
}

TCharCode ParseCharCode(const AnsiString &text)
{
    TCharCode code;
    AnsiString rest = text;
    if (!rest.empty() && rest[0] == 'X') {
        code.Convert = true;
        rest.erase(0, 1);
    }
    // Two zeros must be tested before one, as "00169" begins with both.
    if (rest.rfind("00", 0) == 0)
        code.Mode = ccmUnicode;
    else if (rest.rfind('0', 0) == 0)
        code.Mode = ccmAnsi;
    code.Digits = rest.substr(std::min(rest.find_first_not_of('0'), rest.size()));
    return code;
}

std::optional<char16_t> CharacterOfCode(const TCharCode &code)
{
    const int32_t value =
        code.Convert ? HexToInt(code.Digits) : ReadSignedDecimal(code.Digits).value_or(kNoValue);
    if (value == kNoValue)
        return std::nullopt;
    // "X20AC" has no leading zero and still becomes U+20AC here; a value above 0xFFFD keeps its
    // mode and fails the range check below.
    const TCharCodeMode mode = value >= 256 && value <= 0xFFFD ? ccmUnicode : code.Mode;
    const int32_t lowest = mode == ccmOem ? 1 : 32;
    const int32_t highest = mode == ccmUnicode ? 0xFFFD : 255;
    if (value < lowest || value > highest)
        return std::nullopt;
    if (mode == ccmUnicode)
        return static_cast<char16_t>(value);
    if (mode == ccmAnsi)
        return FromCodePage(kKeyboardAnsiCodePage, value);
    // Value 1 is entry 0; the lower bound of 1 keeps 0 from indexing before the table.
    if (value < 32)
        return kOemGraphics[value - 1];
    const std::optional<char16_t> ch = FromCodePage(kKeyboardOemCodePage, value);
    return ch == u'\u00AD' ? kOptionalHyphen : ch;
}

WideString TrailingHexDigits(std::u16string_view text)
{
    // Cutting to four units first makes "12345" give "2345".
    if (text.size() > 4)
        text.remove_prefix(text.size() - 4);
    size_t start = text.size();
    while (start > 0 && IsHexDigit(text[start - 1]))
        --start;
    return WideString(text.substr(start));
}
