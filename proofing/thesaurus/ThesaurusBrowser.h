#pragma once
// What the thesaurus dialog shows and how the user moves from word to word: the current
// word, the headwords that begin like it, its meanings as pieces of text with a link
// for every synonym that is a headword, and the history that "<-- Go back" walks back.
#include "proofing/thesaurus/TThesData.h"

#include <cstdint>
#include <vector>

// At most this many headwords are suggested.
constexpr size_t kMaxThesaurusSuggestions = 128;
// The link number of "<-- Go back"; a headword's link is its index + 1.
constexpr int32_t kGoBackLink = 0;
constexpr int32_t kNoLink = -1;

// A run of the definitions: text, a link, or the end of a line.
struct DefinitionPiece
{
    WideString Text;
    int32_t Link = kNoLink;
    bool LineEnd = false;
};

class ThesaurusBrowser
{
public:
    ThesaurusBrowser(const TThesData &data, WideString asked);

    const TThesData &Data() const { return data_; }
    const WideString &Current() const { return current_; }
    const std::vector<WideString> &History() const { return history_; }
    // Headword indices, longer shared prefixes first.
    const std::vector<size_t> &Suggestions() const { return suggestions_; }
    const std::vector<DefinitionPiece> &Definitions() const { return definitions_; }
    // "Insert": a word other than the one asked for.
    bool CanInsert() const { return !current_.empty() && current_ != asked_; }
    // The word to insert, trimmed.
    WideString Result() const;

    // The lookup edit's text: the history starts again.
    void Type(const WideString &text);
    void ChooseSuggestion(size_t row);
    // A link of the definitions: a headword or kGoBackLink.
    void FollowLink(int32_t number);

private:
    void Show(WideString word);
    void CollectSuggestions();
    void BuildDefinitions();
    void AppendMeaning(std::u16string_view line);
    void Append(WideString text, int32_t link = kNoLink);
    void EndLine();

    const TThesData &data_;
    WideString asked_;
    WideString current_;
    std::vector<WideString> history_;
    std::vector<size_t> suggestions_;
    std::vector<DefinitionPiece> definitions_;
};

// Blanks removed from both ends.
WideString TrimBlanks(std::u16string_view text);
