/*
 * Turns a looked-up word into two lists, suggested headwords and definition pieces, and rebuilds
 * both whenever the word changes. Typing, choosing a suggestion and following a link all end in
 * Show, which sets the current word and then derives both lists from it and the thesaurus. The
 * history has to be changed before Show runs, because the definitions offer the way back only
 * while the history holds something.
 */
#include "proofing/thesaurus/ThesaurusBrowser.h"

#include "platform/StringCompare.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <string>

namespace {

// Prefixes this much shorter than the word are tried as well.
constexpr size_t kShorterPrefixes = 2;
constexpr char16_t kSynonymSeparator = u'|';

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

// The part of speech: the text from "(" to ")" of the part before the first "|", or all
// of it.
std::u16string_view PartOfSpeech(std::u16string_view head)
{
    const size_t open = head.find(u'(');
    // When there is no "(", open is npos, and a search from there finds nothing, so the test below
    // covers that case as well.
    const size_t close = head.find(u')', open);
    if (open == std::u16string_view::npos || close == std::u16string_view::npos)
        return head;
    return head.substr(open, close - open + 1);
}

} // namespace

WideString TrimBlanks(std::u16string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return WideString(text);
}

// The browser keeps a reference to the thesaurus, not a copy, so the data must outlive it. The
// word asked for stays in asked_, which CanInsert compares with the current word.
ThesaurusBrowser::ThesaurusBrowser(const TThesData &data, WideString asked)
    : data_(data), asked_(std::move(asked))
{
    Show(asked_);
}

WideString ThesaurusBrowser::Result() const
{
    return TrimBlanks(current_);
}

void ThesaurusBrowser::Type(const WideString &text)
{
    history_.clear();
    Show(text);
}

// The row indexes the suggestions, whose entries are headword indices. An empty current word is
// not recorded, so going back never leads to a blank lookup from here.
void ThesaurusBrowser::ChooseSuggestion(size_t row)
{
    if (row >= suggestions_.size())
        return;
    if (!current_.empty())
        history_.push_back(current_);
    Show(data_.Headwords()[suggestions_[row]].Word);
}

void ThesaurusBrowser::FollowLink(int32_t number)
{
    if (number == kGoBackLink) {
        if (history_.empty())
            return;
        // The word is moved out before pop_back destroys its element.
        WideString previous = std::move(history_.back());
        history_.pop_back();
        Show(std::move(previous));
        return;
    }
    // Undoes the + 1 of AppendMeaning: link 1 is headword 0. A number below 1 is turned away by
    // the next test before the index is used.
    const size_t index = size_t(number - 1);
    if (number < 1 || index >= data_.Headwords().size())
        return;
    history_.push_back(current_);
    Show(data_.Headwords()[index].Word);
}

// The current word is set first because both builders read it.
void ThesaurusBrowser::Show(WideString word)
{
    current_ = std::move(word);
    CollectSuggestions();
    BuildDefinitions();
}

// Tries the trimmed word and then up to two shorter prefixes: "house" gives "house", "hous" and
// "hou", while "at" gives only "at" and "a", since a prefix is never empty.
void ThesaurusBrowser::CollectSuggestions()
{
    suggestions_.clear();
    const WideString word = TrimBlanks(current_);
    const std::vector<TThesData::Headword> &headwords = data_.Headwords();
    for (size_t shorter = 0; shorter <= kShorterPrefixes && shorter < word.size(); ++shorter) {
        const std::u16string_view prefix =
            std::u16string_view(word).substr(0, word.size() - shorter);
        // The headwords are sorted case-blind, so those sharing the prefix stand together,
        // starting at the lower bound. The comparison must match that sort order.
        auto at = std::lower_bound(headwords.begin(), headwords.end(), prefix,
                                   [](const auto &entry, std::u16string_view p) {
                                       return platform::CompareIgnoreCase(entry.Word, p) < 0;
                                   });
        for (; at != headwords.end() && platform::StartsWithIgnoreCase(at->Word, prefix); ++at) {
            const size_t index = size_t(at - headwords.begin());
            if (suggestions_.size() == kMaxThesaurusSuggestions)
                return;
            // A shorter prefix finds the longer one's headwords again, so indices already listed
            // are skipped.
            if (!platform::EqualIgnoreCase(at->Word, current_) &&
                std::find(suggestions_.begin(), suggestions_.end(), index) == suggestions_.end())
                suggestions_.push_back(index);
        }
    }
}

void ThesaurusBrowser::Append(WideString text, int32_t link)
{
    definitions_.push_back({std::move(text), link, false});
}

void ThesaurusBrowser::EndLine()
{
    definitions_.push_back({{}, kNoLink, true});
}

void ThesaurusBrowser::BuildDefinitions()
{
    definitions_.clear();
    const WideString word = TrimBlanks(current_);
    const int32_t index = data_.IndexOf(word);
    if (index < 0) {
        Append(current_.empty() ? WideString(u"Specify text to lookup.")
                                : u"No definitions for \"" + current_ + u"\".");
        return;
    }
    if (!history_.empty()) {
        Append(u"<-- Go back", kGoBackLink);
        EndLine();
        EndLine();
    }
    const std::vector<WideString> meanings = data_.Meanings(size_t(index));
    for (size_t i = 0; i < meanings.size(); ++i) {
        // Meanings are numbered from 1, and a single meaning gets no number.
        if (meanings.size() > 1)
            Append(platform::Utf8ToWide(std::to_string(i + 1) + ". "));
        AppendMeaning(meanings[i]);
        EndLine();
        EndLine();
    }
}

// Splits one meaning line into pieces. "(noun)|home|dwelling (generic term)" becomes "(noun) ",
// "home", ", ", "dwelling" and " (generic term)", where the two synonyms may be links.
void ThesaurusBrowser::AppendMeaning(std::u16string_view line)
{
    // A line without a separator gives npos, which min turns into the line's length: the whole
    // line is then the head and no synonyms follow.
    const size_t bar = std::min(line.find(kSynonymSeparator), line.size());
    Append(WideString(PartOfSpeech(line.substr(0, bar))) + u" ");
    if (bar == line.size())
        return;
    std::u16string_view rest = line.substr(bar + 1);
    for (bool first = true;; first = false) {
        const size_t end = std::min(rest.find(kSynonymSeparator), rest.size());
        const std::u16string_view synonym = rest.substr(0, end);
        // A remark in parentheses after the synonym stays plain.
        const size_t remark = std::min(synonym.find(u" ("), synonym.size());
        const WideString word = TrimBlanks(synonym.substr(0, remark));
        if (!first)
            Append(u", ");
        const int32_t target = data_.IndexOf(word);
        // The current word is not linked to itself. Headword 4 gets link 5, which keeps 0 free for
        // going back.
        const bool link = target >= 0 && !platform::EqualIgnoreCase(word, TrimBlanks(current_));
        Append(word, link ? target + 1 : kNoLink);
        if (remark < synonym.size())
            Append(WideString(synonym.substr(remark)));
        if (end == rest.size())
            return;
        rest.remove_prefix(end + 1);
    }
}
