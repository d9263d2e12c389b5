#pragma once
// One language's hyphenation: Liang patterns read from a pattern file and the words whose
// hyphenation the user fixed by hand. A user word overrides the patterns whatever its case
// in the text, and a user word without a hyphen is never broken.
//
// The patterns are kept as read (digits included) beside their letters, and are also
// indexed by their letters, so that a word is matched by looking up its substrings rather
// than by trying every pattern at every place.
#include "platform/StringTypes.h"

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

constexpr int32_t kDefaultHyphenMin = 2;

// A user word: its hyphen-free text, its hyphenated form, and its row in the list as it
// was read or edited.
struct HyphUserWord
{
    WideString Word;
    WideString Form;
    int32_t Index = 0;
};

class TLangHyphData
{
public:
    explicit TLangHyphData(int32_t language) : language_(language) {}

    int32_t Language() const { return language_; }
    int32_t LeftMin() const { return leftMin_; }
    int32_t RightMin() const { return rightMin_; }

    // The pattern file's lines: the HYPHENMIN lines among the first two set the minimums,
    // "#" and "%" begin comments, "/" cuts the rest of a line.
    void ReadPatterns(const std::vector<WideString> &lines);
    bool HasPatterns() const { return !patterns_.empty(); }
    const std::vector<WideString> &Patterns() const { return patterns_; }
    const std::vector<WideString> &PatternLetters() const { return letters_; }

    // Sorted by word, case-blind.
    const std::vector<HyphUserWord> &UserWords() const { return userWords_; }
    // The forms ("com-bi-na-tion") in their order; each becomes a user word.
    void SetUserForms(const std::vector<WideString> &forms);
    std::vector<WideString> UserForms() const;
    // Patterns or user words: there is something to ask GetHyphenPoints about.
    bool HasData() const { return HasPatterns() || !userWords_.empty(); }

    // For each allowed break, the number of the word's letters before it, ascending.
    void GetHyphenPoints(std::u16string_view word, std::vector<int32_t> &points) const;
    // The word with a hyphen at each point.
    static WideString Hyphenated(std::u16string_view word, const std::vector<int32_t> &points);

private:
    struct PatternKeyHash
    {
        using is_transparent = void;
        size_t operator()(std::u16string_view text) const
        {
            return std::hash<std::u16string_view>()(text);
        }
    };
    // The break values of all patterns with the same letters: one value in front of each
    // letter and one after the last.
    using PatternValues = std::vector<uint8_t>;

    void AddPattern(const WideString &pattern);
    void ApplyPatterns(std::u16string_view dotted, std::vector<uint8_t> &values) const;
    const HyphUserWord *FindUserWord(std::u16string_view lowered) const;

    int32_t language_;
    int32_t leftMin_ = kDefaultHyphenMin;
    int32_t rightMin_ = kDefaultHyphenMin;
    std::vector<WideString> patterns_;
    std::vector<WideString> letters_;
    std::unordered_map<WideString, PatternValues, PatternKeyHash, std::equal_to<>> index_;
    // Patterns with "?" are matched one by one.
    struct Wildcard
    {
        WideString Letters;
        PatternValues Values;
    };
    std::vector<Wildcard> wildcards_;
    size_t longestLetters_ = 0;
    std::vector<HyphUserWord> userWords_;
};

// The form's text without hyphens.
WideString HyphenFreeWord(std::u16string_view form);
