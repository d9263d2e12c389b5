#pragma once
// Case mapping for the case commands: one character at a time by the simple Unicode
// mapping, no language rules; a character whose mapping would change its length in
// UTF-16 stays as it is, so converted text keeps every offset.
#include "platform/StringTypes.h"

#include <cstdint>
#include <string_view>

// The ways ocChangeCase rewrites text.
enum TChangeCaseKind : uint8_t
{
    ccKeyboardLayout = 0,
    ccUpper = 1,
    ccLower = 2,
    ccInvert = 3,
    ccSentence = 4,
    ccHeading = 5
};

char32_t UpperCaseOf(char32_t c);
char32_t LowerCaseOf(char32_t c);
// A lower-case letter: one that upper case changes.
bool IsLowerCaseLetter(char32_t c);
bool HasLowerCaseLetter(std::u16string_view text);

// Kinds ccUpper, ccLower and ccInvert over a text; other kinds leave it as it is.
WideString MapTextCase(std::u16string_view text, TChangeCaseKind kind);

// The kind the "cycle through case" command applies next to text: lower case becomes
// heading case, upper case becomes lower case, anything else upper case.
TChangeCaseKind NextCycleCaseKind(std::u16string_view text);
