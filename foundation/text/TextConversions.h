#pragma once
// Small text conversions: the settings form of line breaks, hexadecimal and Base64
// decoding, and the user's decimal separator.
#include "platform/StringTypes.h"

#include <cstdint>
#include <string_view>

// Settings store multi-line texts as one value with "||" in place of CR LF.
AnsiString BarsToLineBreaks(std::string_view text);
WideString BarsToLineBreaksW(std::u16string_view text);
AnsiString LineBreaksToBars(std::string_view text);
WideString LineBreaksToBarsW(std::u16string_view text);

// HexToInt's result for a text that holds no valid value.
inline constexpr int32_t kNoHexValue = INT32_MIN;

// Value of 1 to 8 hexadecimal digits (either case), read from the right up to the first
// character that is not one; kNoHexValue for an empty text, one longer than 8 and a
// value beyond the positive 32-bit range.
int32_t HexToInt(std::string_view text);

// Replaces standard Base64 text by the bytes it encodes; empty when the length is not a
// multiple of 4 or a character is not Base64.
void Base64DecodeInPlace(AnsiString &text);

// Every "," and "." replaced by the user locale's decimal separator.
AnsiString UseLocaleDecimalSeparator(std::string_view text);
