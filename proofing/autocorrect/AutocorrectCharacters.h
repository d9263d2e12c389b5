#pragma once
// The fixed character classes AutoCorrect works with: spaces, dashes, object marks, word
// punctuation, the quote table, the spacing candidates and the default spacing sets
// (characters after which, and before which, no space belongs).
#include "platform/StringTypes.h"
#include "proofing/SpellWordCase.h" // the case tests the rules share with spelling

#include <cstdint>
#include <set>

using TCharSetW = std::set<char16_t>;

constexpr int32_t kPrimaryGerman = 7;
constexpr int32_t kPrimaryEnglish = 9;
constexpr int32_t kPrimarySpanish = 10;
constexpr int32_t kPrimaryFrench = 12;
constexpr int32_t kPrimaryLanguageMask = 0x3FF;
// The user's locale under which French keeps the spacing sets of the other languages.
constexpr int32_t kFrenchCanadian = 0x0C0C;

bool IsAutocorrectSpace(char16_t ch);
bool IsAutocorrectDash(char16_t ch);
bool IsObjectMark(char16_t ch);
bool IsWordPunctuation(char16_t ch);
// The characters the spacing rules may concern are the word punctuation.
inline bool IsSpacingCandidate(char16_t ch)
{
    return IsWordPunctuation(ch);
}
// Candidates the user may toggle in "SL" and "SR".
bool IsUserEditableSpacing(char16_t ch);
// Those candidates in their fixed order.
WideString UserEditableSpacingCandidates();

WideString ToUpperText(std::u16string_view text);
WideString ToLowerText(std::u16string_view text);

// frenchSets: the French pair (French, unless the user's locale is French Canadian).
TCharSetW DefaultNoSpaceAfter(bool frenchSets);
TCharSetW DefaultNoSpaceBefore(bool frenchSets);

// The quote table by style 0..3: double opening, double closing, single opening, single
// closing.
struct TQuoteChars
{
    char16_t DoubleOpen, DoubleClose, SingleOpen, SingleClose;
};
TQuoteChars QuoteCharsOf(int32_t style);
