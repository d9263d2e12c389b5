#pragma once
// The character codes typed with Alt and the keypad ("0169" ANSI, "00169" Unicode, "169"
// OEM) and the hexadecimal codes that Alt+X converts.
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>

enum TCharCodeMode : int32_t
{
    ccmOem = 0,
    ccmAnsi = 1,
    ccmUnicode = 2,
};

struct TCharCode
{
    bool Convert = false; // "X": the digits are hexadecimal (Alt+X)
    TCharCodeMode Mode = ccmOem;
    AnsiString Digits; // the text left once the "X" and the leading zeros are gone
};

TCharCode ParseCharCode(const AnsiString &text);
// The character a code names; none when the value is not a number or out of its mode's
// range. A value of 256 or more is always Unicode.
std::optional<char16_t> CharacterOfCode(const TCharCode &code);
// The trailing run of hexadecimal digits of up to four units before an offset.
WideString TrailingHexDigits(std::u16string_view text);
bool IsHexDigit(char16_t ch);
