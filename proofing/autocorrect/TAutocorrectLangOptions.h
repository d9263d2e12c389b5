#pragma once
// The AutoCorrect settings and lists of one primary language: the replace list, the
// sentence-capitalisation and other exceptions, the ordinal suffixes, the quote style and
// the spacing sets. Built from the built-in lists and the user's differences stored in the
// section "Autocorrect\<language>", and written back as differences.
#include "platform/StringCompare.h"
#include "proofing/autocorrect/AutocorrectCharacters.h"
#include "proofing/autocorrect/AutocorrectWordList.h"

#include <map>
#include <optional>

class TSettingsStorage;

// Rule flags ("Flags2").
enum : uint8_t
{
    acrReplaceQuotes = 0x01,
    acrTwoSpacesAfterSentence = 0x02,
    acrNoBreakSpaces = 0x04,
    acrThinSpaceBeforePunctuation = 0x20,
    acrThinSpaceInGuillemets = 0x40,
    acrThinSpaceBeforeColon = 0x80,
};
constexpr int32_t kDefaultRuleFlags = 0x1F;

// One replace entry split at its first TAB.
struct TReplaceText_Pair
{
    WideString Typed;
    WideString Replacement;
};

// Answers remembered for replace-list items: always accept or always reject.
enum : int32_t
{
    kAnswerAcceptAll = 1,
    kAnswerRejectAll = 2,
};

struct TOrdinalSplit
{
    WideString Number; // decimal digits
    bool Roman = false;
    WideString Suffix;
};
// Nothing when the word does not split into a number and a suffix.
std::optional<TOrdinalSplit> SplitOrdinalWord(std::u16string_view word, bool romanAllowed);

class TAutocorrectLangOptions
{
public:
    // The defaults and built-in lists of the language (id AND 0x3FF), then the user's
    // differences from the section; userLocale decides the French spacing sets.
    void Load(int32_t languageId, TSettingsStorage &store, int32_t userLocale);
    // Writes the section "Autocorrect\<language>" with the differences from the defaults.
    void Save(TSettingsStorage &file) const;

    TReplaceText_Pair GetReplacePair(int32_t index) const;
    int32_t IndexOfTyped(std::u16string_view typed) const
    {
        return ReplaceList.IndexOfTyped(typed);
    }
    void AddReplacement(const WideString &typed, const WideString &replacement);
    void RecomputeLongestTyped();

    // The exception test: text found in "OtherEx" ignoring case, and equal to the entry, or
    // the entry all lower case, or the text all upper case.
    bool IsException(std::u16string_view text) const;

    // The ordinal match: the length of the suffix of word to superscript, 0 for none.
    int32_t FindCorrection(std::u16string_view word);
    // The ordinal list was edited: sorted again for matching on the next match.
    void SetOrdinals(std::vector<WideString> ordinals);

    bool IsOpeningDoubleQuote(char16_t ch) const;
    bool IsClosingDoubleQuote(char16_t ch) const;
    bool IsOpeningBracketOrQuote(char16_t ch) const;
    bool IsClosingBracketOrQuote(char16_t ch) const;
    char16_t SpaceBeforePunctuation(char16_t ch) const;

    // The typing path's lists of characters that open and close: SL and SR, read for the
    // quote style (style 2 closes with U+201C, style 3 swaps the guillemets).
    WideString TypingOpeningChars() const { return TypingChars(NoSpaceAfter); }
    WideString TypingClosingChars() const { return TypingChars(NoSpaceBefore); }
    bool TwoSpacesAfterSentence() const { return (RuleFlags & acrTwoSpacesAfterSentence) != 0; }

    WideString ApplyLigatures(std::u16string_view text) const;
    bool ExpandLigatures(WideString &word) const;

    // Whether language-specific option i is on.
    bool LanguageOption(int32_t i) const;
    bool IsFrench() const { return Language == kPrimaryFrench; }

    int32_t Language = 0;
    TAutocorrectWordList CapSentEx{false};
    TAutocorrectWordList OtherEx{false};
    TAutocorrectWordList ReplaceList{true};
    int32_t LongestTyped = 0;
    // Typed texts answered Accept All or Reject All; never stored.
    std::map<WideString, int32_t, platform::IgnoreCaseLess> Answers;
    bool OrdinalsFromSettings = false;
    std::vector<WideString> Ordinals;
    int32_t LanguageOptionSet = -1;
    int32_t LanguageFlags = 0;
    uint8_t RuleFlags = kDefaultRuleFlags;
    uint8_t Quotes = 0;
    TCharSetW NoSpaceAfter;
    TCharSetW NoSpaceBefore;

private:
    WideString TypingChars(const TCharSetW &set) const;
    void SortOrdinals();
    bool FrenchSets() const;

    bool ordinalsSorted_ = false;
    int32_t userLocale_ = 0;
};

// The language's built-in replace list (the default list when it has none of its own).
std::vector<WideString> BuiltInReplaceList(int32_t language);
