/*
 * Finds the next or previous pair of related words in a document's main text. FindRepetition first
 * flattens the text into one list of DocWord entries in reading order, then measures distance as a
 * difference of list indices, so paragraph breaks add nothing to it. RepetitionMatcher judges one
 * pair at a time, using the word lists and checker that the caller supplies through
 * RepetitionSources. The list is rebuilt on each call, and the scan stops at the first pair that
 * is reported.
 */
#include "proofing/overused/RepetitionSearch.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/words/Apostrophes.h"
#include "platform/TextCase.h"
#include "proofing/SpellParagraph.h"
#include "proofing/SpellWordCase.h"
#include "proofing/overused/RelatedWords.h"

#include <QChar>

#include <algorithm>
#include <vector>

namespace {

struct DocWord
{
    int32_t Par = 0;
    int32_t Start = 0;
    int32_t End = 0;
    WideString Text; // apostrophes around it stripped
    int32_t Language = 0;
    bool Countable = false; // neither a number nor text that is not proofed
};

bool IsWordUnit(char16_t c)
{
    return QChar(c).isLetterOrNumber() || IsApostropheLike(c);
}

bool OnlyDigits(const WideString &word)
{
    return std::all_of(word.begin(), word.end(), [](char16_t c) { return QChar(c).isDigit(); });
}

void AddWord(int32_t par, const SpellParagraph &text, size_t start, size_t end,
             std::vector<DocWord> &words)
{
    // Quotes around a word go but inner apostrophes stay: 'don't' at 0 to 7 becomes don't at 1 to
    // 6.
    while (start < end && IsApostropheLike(text.Text[start]))
        ++start;
    while (end > start && IsApostropheLike(text.Text[end - 1]))
        --end;
    // A run of apostrophes alone adds no word and so takes up no distance.
    if (start == end)
        return;
    // The language at the first remaining character stands for the whole word; it is 0 when the
    // language list is shorter than the text.
    DocWord word{par, static_cast<int32_t>(start), static_cast<int32_t>(end),
                 text.Text.substr(start, end - start),
                 start < text.Languages.size() ? text.Languages[start] : 0};
    // Uncountable words are still pushed, because they take up a place when distance is counted;
    // Reported turns them down later.
    word.Countable = !OnlyDigits(word.Text) && word.Language != kNeutralLanguage;
    words.push_back(std::move(word));
}

// The words of the main text in order.
std::vector<DocWord> MainTextWords(TDoc &doc)
{
    std::vector<DocWord> words;
    const int32_t last = doc.StoryLastPar(spMain);
    for (int32_t par = doc.StoryFirstPar(spMain); par <= last; ++par) {
        const SpellParagraph text = ReadSpellParagraph(*doc.ParagraphAt(par));
        size_t i = 0;
        while (i < text.Text.size()) {
            if (!IsWordUnit(text.Text[i])) {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < text.Text.size() && IsWordUnit(text.Text[end]))
                ++end;
            AddWord(par, text, i, end, words);
            i = end;
        }
    }
    return words;
}

// Compares the word's start, so a word that spans pos counts as before it: for a word at 4 to 9,
// offset 6 gives true and offset 4 gives false.
bool Before(const DocWord &word, const TTextPos &pos)
{
    return word.Par < pos.Par || (word.Par == pos.Par && word.Start < pos.Offset);
}

TTextRange RangeOf(const DocWord &word)
{
    TTextRange range;
    MakeRange(word.Par, word.Start, word.Par, word.End, range);
    return range;
}

class RepetitionMatcher
{
public:
    RepetitionMatcher(const RepetitionQuery &query, const RepetitionSources &sources)
        : query_(query), sources_(sources)
    {
    }

    // A reported pair: related words that are no ignored pair.
    bool Reported(const DocWord &a, const DocWord &b) const
    {
        if (!a.Countable || !b.Countable)
            return false;
        // The first word's language picks the lists for both words. Without lists, just the same
        // word in another case can still match.
        const TOverusedWords_LangData *data =
            sources_.Data ? sources_.Data(a.Language & kLanguagePrimaryMask) : nullptr;
        if (!Related(a.Text, b.Text, data, a.Language))
            return false;
        return data == nullptr || !IsIgnoredPair(*data, a.Text, b.Text);
    }

private:
    bool Related(const WideString &a, const WideString &b, const TOverusedWords_LangData *data,
                 int32_t language) const
    {
        if (platform::LowerCaseText(a) == platform::LowerCaseText(b))
            return true;
        if (data == nullptr)
            return false;
        if ((query_.Flags & kOverusedHomophones) &&
            (InSameGroup(data->UserHomophoneIndex(), a, b) ||
             InSameGroup(data->BuiltInHomophoneIndex(), a, b)))
            return true;
        if (!(query_.Flags & kOverusedInflectedForms))
            return false;
        // The checker is asked for with the full language, while the word lists go by the primary
        // language alone.
        const TSpellchecker *checker = sources_.Checker ? sources_.Checker(language) : nullptr;
        return AreWordForms(a, b, *data, checker);
    }

    const RepetitionQuery &query_;
    const RepetitionSources &sources_;
};

} // namespace

// The binary search needs the list sorted, and its entries must be in lower case to be found,
// since both words are lowered first.
bool IsIgnoredPair(const TOverusedWords_LangData &data, const WideString &a, const WideString &b)
{
    const WideString first = platform::LowerCaseText(a);
    const WideString second = platform::LowerCaseText(b);
    const std::vector<WideString> &pairs = data.IgnoredPairs();
    return std::binary_search(pairs.begin(), pairs.end(), first + u"," + second) ||
           std::binary_search(pairs.begin(), pairs.end(), second + u"," + first);
}

std::optional<TRepetition> FindRepetition(TDoc &doc, const RepetitionQuery &query,
                                          const RepetitionSources &sources)
{
    const std::vector<DocWord> words = MainTextWords(doc);
    const RepetitionMatcher matcher(query, sources);
    const auto count = static_cast<int32_t>(words.size());
    // A distance of zero or less is raised to 1, so neighbouring words are still compared.
    const int32_t distance = std::max(query.MinDistance, 1);
    // The second word of a pair lies within distance words after the first.
    auto pairFrom = [&](int32_t i, int32_t limit) -> std::optional<TRepetition> {
        // The nearest partner wins. With i = 10, distance 15 and limit 20, j runs from 11 to 19.
        for (int32_t j = i + 1; j <= std::min(i + distance, limit - 1); ++j)
            if (matcher.Reported(words[i], words[j]))
                return TRepetition{RangeOf(words[i]), RangeOf(words[j])};
        return std::nullopt;
    };
    // The index also equals the number of words that start before From, which the backward search
    // uses as its limit.
    const auto first = static_cast<int32_t>(
        std::find_if(words.begin(), words.end(),
                     [&](const DocWord &w) { return !Before(w, query.From); }) -
        words.begin());
    if (query.Forward) {
        for (int32_t i = first; i < count; ++i)
            if (auto found = pairFrom(i, count))
                return found;
        return std::nullopt;
    }
    // Both words must lie below first, so the first one starts at first - 2: with first = 5, i
    // begins at 3 and j can reach 4. With first at 0 or 1 the loop does not run.
    for (int32_t i = first - 2; i >= 0; --i)
        if (auto found = pairFrom(i, first))
            return found;
    return std::nullopt;
}
