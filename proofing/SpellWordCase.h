#pragma once
// The word facts the spell checker decides by: the language a configuration is compared
// under, the case classes of a word, and the few words that are correct without a lexicon.
#include "platform/StringTypes.h"

#include <cstdint>
#include <span>
#include <string_view>

constexpr int32_t kLanguagePrimaryMask = 0x3FF;
constexpr int32_t kLanguageEnglish = 9;
constexpr int32_t kLanguageFrench = 12;
constexpr int32_t kLanguageDutch = 19;
constexpr int32_t kEnglishUnitedStates = 1033;
constexpr int32_t kEnglishUnitedKingdom = 2057;
// Text that is not proofed.
constexpr int32_t kNeutralLanguage = 1024;

// The language a configuration is compared under: one sublanguage per primary language
// but for English, Croatian/Serbian and the few kept as they are.
int32_t NormalizeSpellLanguage(int32_t language);

// No upper-case (title-case) letter in the word; no lower-case one.
bool IsAllLower(std::u16string_view word);
bool IsAllUpper(std::u16string_view word);
// Some part (split at space, apostrophe and hyphen) holds both cases and starts in lower
// case or has more than one capital.
bool HasMixedCase(std::u16string_view word);
bool StartsUpper(std::u16string_view word);
// The case class of a text: kCaseLower, kCaseUpper, kCaseCapitalized (some part
// capitalised, the parts split as for HasMixedCase) or kCaseOther.
enum TCaseClass : int32_t
{
    kCaseLower = 0,
    kCaseCapitalized = 1,
    kCaseOther = 2,
    kCaseUpper = 3
};
TCaseClass GetCaseClass(std::u16string_view text);
WideString Capitalized(std::u16string_view word);

// The value of a word of capital Roman numerals, 0 when it is not one.
int32_t RomanNumeralValue(std::u16string_view word);
constexpr int32_t kMaxRomanNumeral = 2500;

// The clitic endings a word is checked without: English all six, Dutch "'s" only.
std::span<const std::u16string_view> CliticsOf(int32_t language);

// Character 12 becomes "-" and apostrophe-like characters "'".
WideString NormalizeApostrophes(std::u16string_view word);
// Apostrophe-like characters become "'" and double quotation marks the straight '"'.
WideString NormalizeQuotes(std::u16string_view text);
