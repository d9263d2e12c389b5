// Suggestions for a misspelled word: the engine's own, the word's lexicon spellings and
// stored corrections, then edits of the word (transpositions, deletions, insertions and
// replacements from the lexicons' alphabet, "f" to "ph", "y"/"ie", three-letter
// permutations, splits) that the lexicons know; ranked, cased like the word, at most six.
#include "proofing/SpellWordCase.h"
#include "proofing/TSpellchecker.h"

#include "platform/TextCase.h"

#include <algorithm>
#include <set>

namespace {

// Limits the cost of the edits below, whose number grows with the word's length.
constexpr size_t kMaxSuggestionWordLength = 63;

char16_t InCaseOf(char16_t letter, char16_t model)
{
    const WideString one(1, letter);
    // A unit without case passes both tests, so a letter put in the place of a digit or sign
    // becomes lower case.
    if (IsAllUpper(std::u16string_view(&model, 1)) && !IsAllLower(std::u16string_view(&model, 1)))
        return platform::UpperCaseText(one)[0];
    return platform::LowerCaseText(one)[0];
}

bool HasSuffixWord(std::u16string_view right, int32_t language)
{
    static const std::set<std::u16string_view> kSuffixWords = {
        u"able",  u"hood",   u"ion",  u"ling", u"mania",  u"ness",
        u"ology", u"phobia", u"ship", u"some", u"tropism"};
    return (language & kLanguagePrimaryMask) == kLanguageEnglish && kSuffixWords.count(right) != 0;
}

// Keeps the first occurrence, so the order of the calls is the order of the list. The comparison
// minds case: "Polish" and "polish" can both be in it.
void AddUnique(std::vector<WideString> &list, WideString s)
{
    if (!s.empty() && std::find(list.begin(), list.end(), s) == list.end())
        list.push_back(std::move(s));
}

} // namespace

std::vector<WideString> TSpellchecker::Alphabet() const
{
    // The set folds letters to one lower-case copy each and keeps them sorted, which makes the
    // order of the candidates repeatable.
    std::set<char16_t> letters;
    for (const TSpellcheckLexicon *lexicon : active_)
        for (const LexiconEntry &entry : lexicon->Entries())
            for (char16_t c : entry.Word)
                if (c >= 32 && c != u'-') {
                    letters.insert(platform::LowerCaseText(WideString(1, c))[0]);
                }
    std::vector<WideString> out;
    for (char16_t c : letters)
        out.emplace_back(1, c);
    return out;
}

void TSpellchecker::GenerateCandidates(const WideString &typed,
                                       std::vector<WideString> &generated) const
{
    WideString word =
        typed.size() > kMaxSuggestionWordLength ? typed.substr(0, kMaxSuggestionWordLength) : typed;
    // A final period is not edited but stays in the candidates: "teh." has n = 3 and can still
    // lead to "the.".
    const size_t n = word.size() - (word.ends_with(u'.') ? 1 : 0);
    auto tryWord = [&](const WideString &candidate) {
        std::vector<WideString> spellings;
        // What is added is the lexicon's spelling, not the candidate, so an edit in the wrong case
        // still yields the proper form.
        if (FindIgnoringCase(candidate, spellings))
            for (WideString &s : spellings)
                AddUnique(generated, std::move(s));
    };
    // Letters trade places while the case pattern stays: "Teh" gives "Eth", then "The". Writing i
    // + 1 < n avoids the unsigned wrap that n - 1 would have for an empty word.
    for (size_t i = 0; i + 1 < n; ++i) {
        WideString t = word;
        t[i] = InCaseOf(word[i + 1], word[i]);
        t[i + 1] = InCaseOf(word[i], word[i + 1]);
        tryWord(t);
    }
    if (n > 2)
        for (size_t i = 0; i < n; ++i)
            tryWord(word.substr(0, i) + word.substr(i + 1));
    const std::vector<WideString> alphabet = Alphabet();
    for (const WideString &letter : alphabet) {
        // Insertion has n + 1 places, the end included, and replacement at most n. A five-letter
        // word thus costs up to 11 lookups per letter, or 286 with 26 letters.
        for (size_t i = 0; i <= n; ++i)
            tryWord(word.substr(0, i) + letter + word.substr(i));
        if (n > 1)
            for (size_t i = 0; i < n; ++i)
                if (letter[0] != word[i])
                    tryWord(word.substr(0, i) + letter + word.substr(i + 1));
    }
    for (size_t i = 0; i < n; ++i)
        if (word[i] == u'f' || word[i] == u'F')
            tryWord(word.substr(0, i) + (word[i] == u'f' ? u"ph" : u"Ph") + word.substr(i + 1));
    // Turns "cooky" into "cookie" and back. The endings are tested on the whole word, so a final
    // period rules both out.
    if ((config_.Language & kLanguagePrimaryMask) == kLanguageEnglish && n > 3) {
        if (word.ends_with(u"y"))
            tryWord(word.substr(0, word.size() - 1) + u"ie");
        if (word.ends_with(u"ie"))
            tryWord(word.substr(0, word.size() - 2) + u"y");
    }
    if (n > 2)
        for (size_t i = 0; i + 2 < n; ++i) {
            const char16_t a = word[i], b = word[i + 1], c = word[i + 2];
            WideString swap = word, left = word, right = word;
            // For "abc" these give "cba", "bca" and "cab". The other two orders, "bac" and "acb",
            // are swaps of neighbours and were tried in the first loop.
            swap[i] = c, swap[i + 2] = a;
            left[i] = b, left[i + 1] = c, left[i + 2] = a;
            right[i] = c, right[i + 1] = a, right[i + 2] = b;
            tryWord(swap);
            tryWord(left);
            tryWord(right);
        }
}

int64_t TSpellchecker::SuggestionScore(const WideString &entry) const
{
    constexpr int64_t kPriorityWordScore = 5;
    int64_t score = 0;
    // The completion lists count only once their loader is done; a check never waits.
    if (!loader_.Running()) {
        for (const CountedWords *list : {&completion_.Collected, &completion_.Used})
            if (auto found = list->find(entry); found != list->end())
                score += found->second;
    }
    // The binary search needs priorityWords_ sorted by plain string order. The bonus adds to the
    // counts: 3 collected, 4 used and a priority word make 12.
    if (std::binary_search(priorityWords_.begin(), priorityWords_.end(), entry))
        score += kPriorityWordScore;
    return score;
}

// Collects three groups, the lexicon spellings of the word, its stored corrections and the
// generated candidates, and joins them in that order. Ranking works within a group and never moves
// an entry from one group to another.
void TSpellchecker::BuildSuggestions(const WideString &word, Found &found,
                                     std::vector<WideString> &out) const
{
    std::vector<WideString> first, generated;
    FindIgnoringCase(word, first);
    // The single edits of the word (a swapped pair first) lead; the engine's own list follows.
    GenerateCandidates(word, generated);
    if (hunspell_)
        for (WideString &s : hunspell_->Suggest(word))
            AddUnique(generated, std::move(s));
    const bool noBreaks = word.find_first_of(u"'-") == WideString::npos;
    // Splits are tried only without stored corrections. "alot" gives "a lot" when both halves are
    // known; "oddness" is not split in English, since "ness" is in the suffix list.
    if (found.Corrections.empty() && noBreaks)
        for (size_t i = 1; i < word.size(); ++i) {
            const WideString left = word.substr(0, i), right = word.substr(i);
            std::vector<WideString> l, r;
            if (!HasSuffixWord(right, config_.Language) && FindIgnoringCase(left, l) &&
                FindIgnoringCase(right, r))
                AddUnique(generated, l.front() + u" " + r.front());
        }
    // "xiv" has the value 14 as "XIV" and is offered in capitals. A word already in capitals needs
    // no such entry.
    const WideString upper = platform::UpperCaseText(word);
    if (!IsAllUpper(word) && RomanNumeralValue(upper) > 0 &&
        RomanNumeralValue(upper) <= kMaxRomanNumeral)
        AddUnique(generated, upper);
    // Capitalised or all-capital forms of a lower-case word go last (and the reverse).
    const bool lower = IsAllLower(word), allUpper = IsAllUpper(word);
    // True keeps an entry in front. An entry that differs from the word only in case stays there,
    // so "Paris" is not moved back for "paris".
    std::stable_partition(generated.begin(), generated.end(), [&](const WideString &s) {
        if (platform::LowerCaseText(s) == platform::LowerCaseText(word))
            return true;
        return !((lower && StartsUpper(s)) || (!allUpper && IsAllUpper(s) && !IsAllLower(s)));
    });
    // With more than one entry after the lexicon spellings, the likelier come first.
    std::vector<WideString> corrections = found.Corrections;
    if (corrections.size() + generated.size() > 1) {
        const auto byScore = [this](std::vector<WideString> &entries) {
            std::vector<std::pair<int64_t, WideString>> scored;
            // The score is taken while e still holds its text; std::move is only a cast, and the
            // string moves when the pair is built.
            for (WideString &e : entries)
                scored.emplace_back(SuggestionScore(e), std::move(e));
            // Stable, so entries with equal scores keep the order set by the partition above.
            std::stable_sort(scored.begin(), scored.end(),
                             [](const auto &a, const auto &b) { return a.first > b.first; });
            for (size_t i = 0; i < scored.size(); ++i)
                entries[i] = std::move(scored[i].second);
        };
        byScore(generated);
        if (corrections.size() >= 2)
            byScore(corrections);
    }
    std::vector<WideString> list = first;
    list.insert(list.end(), corrections.begin(), corrections.end());
    // Entries before this index are lexicon spellings of the word itself and keep their own case.
    const size_t firstCount = first.size();
    list.insert(list.end(), generated.begin(), generated.end());
    for (size_t i = firstCount; i < list.size(); ++i) {
        // A word without cased letters is both allUpper and lower; the second test keeps its
        // suggestions from being put in capitals.
        if (allUpper && !lower)
            list[i] = platform::UpperCaseText(list[i]);
        else if (StartsUpper(word) && IsAllLower(list[i]))
            list[i] = Capitalized(list[i]);
    }
    out.clear();
    // Filtering follows the case change because two entries may have become equal, or equal to the
    // word. The cut to kMaxSuggestions comes last, so dropped entries take up no places.
    for (WideString &s : list)
        if (s != word && !IsExcluded(s))
            AddUnique(out, std::move(s));
    if (out.size() > kMaxSuggestions)
        out.resize(kMaxSuggestions);
}
