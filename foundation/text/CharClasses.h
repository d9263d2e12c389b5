#pragma once
// The fixed character classes shared by the model, the readers and writers, the proofing
// code and the hint viewer, and the word-character classification with its cache.
#include "platform/StringTypes.h"

#include <cstdint>
#include <span>

enum TCharClass : int
{
    ccSpaces = 1,
    ccSpacesAndControls, // spaces and control placeholders
    ccNonBreakingSpaces,
    ccQuotes,
    ccHyphens,               // hyphens and dashes
    ccWordPunctuation,       // word-separating punctuation
    ccSpecialsAndSpaces,     // special-character placeholders and spaces
    ccSpecials,              // special-character placeholders
    ccInvalidNameChars,      // characters invalid in file names
    ccCustomSeparators,      // separators of the custom word-separator mode
    ccLineBreakAndSpace,     // line-layout break and space characters
    ccUrlChars,              // characters allowed in a URL
    ccUrlEndPunctuation,     // punctuation that ends a URL
    ccSpellStripPunctuation, // punctuation stripped around words by the spell checker
};
constexpr int kCharClassCount = 14;

// The members of class n (1..14), sorted ascending.
std::span<const WideChar> CharClassMembers(int n);
bool IsInCharClass(int n, WideChar ch);

// Whether ch ends words: in the custom separator mode membership of ccCustomSeparators,
// otherwise the cached class, worked out on first use from the Unicode category.
bool IsWordSeparator(WideChar ch);
bool IsNonSpaceSeparator(WideChar ch);
// Stores class 0 (word character) or 1 (separator) in the cache.
void SetCharWordClass(WideChar ch, int wordClass);
// The General "FlagsDOff" bit that makes apostrophes end words.
constexpr uint32_t kFlagsDOffApostrophesArePunctuation = 0x1;
// Stores the class of the four apostrophes: mode 0 word characters, 1 separators, 2 as
// the setting says (apostrophesArePunctuation: kFlagsDOffApostrophesArePunctuation).
void SetApostrophesWordClass(int mode, bool apostrophesArePunctuation = false);
void SetCustomSeparatorMode(bool on);
bool IsCustomSeparatorMode();
// Puts the cache in its start-up state: unknown but for the fixed separators.
void ResetWordCharCache();

bool IsCJKChar(WideChar ch);

// The blanks of word and sentence units: spaces of every width, the vertical tab and the
// zero-width no-break space.
inline bool IsBlankChar(char16_t c)
{
    return c == 0x0B || c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) ||
           c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// Straight, typographic and angle quotation marks.
inline bool IsQuoteMark(char16_t ch)
{
    switch (ch) {
    case 0x22:
    case 0x27:
    case 0x60:
    case 0xAB:
    case 0xBB:
    case 0x2018:
    case 0x2019:
    case 0x201C:
    case 0x201D:
    case 0x201E:
        return true;
    default:
        return false;
    }
}
