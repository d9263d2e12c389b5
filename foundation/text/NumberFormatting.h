#pragma once
// Numbers as list labels and short texts: letters, Roman numerals, ordinal suffixes and
// digit groups. Results are 8-bit strings holding UTF-8.
#include "platform/StringTypes.h"

#include <cstdint>
#include <string_view>

// "A".."Z", then "AA".."ZZ", "AAA"..; empty for n <= 0.
AnsiString NumberToLetters(int32_t n);

// Capital Roman numeral, thousands as repeated "M"; empty for n <= 0.
AnsiString IntToRoman(int32_t n);

// Value of a Roman numeral in capitals; defaultValue for any other character (lower case
// included) and for a value beyond the 32-bit range; 0 for an empty text.
int32_t RomanToInt(std::string_view text, int32_t defaultValue);

// Decimal digits followed by the ordinal suffix of a Windows primary language id.
AnsiString OrdinalSuffixText(int32_t n, int32_t primaryLanguage);

// Digits grouped by threes with a space between the groups ("-1 234 567").
AnsiString FormatIntSpaced(int64_t n);
