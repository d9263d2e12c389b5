/*
 * Turns the collected words that begin like the typed text into a ranked list of suggestions.
 * FindCompletionCandidates builds the list and the later steps edit it in place, so their order
 * matters: texts are matched to a determiner before ScoreByContext, which looks up the final texts
 * and resets each score. The steps that group and trim read a candidate's position as its rank, so
 * they need the sorted list.
 */
#include "proofing/completion/CompletionCandidates.h"

#include "platform/StringCompare.h"
#include "platform/TextCase.h"
#include "proofing/SpellWordCase.h"
#include "proofing/TSpellchecker.h"
#include "proofing/completion/CompletionDeterminers.h"
#include "proofing/overused/RelatedWords.h"

#include <algorithm>
#include <set>

namespace {

// Context scores: a used completion after the previous word counts more than one after
// the previous two, and both more than a collected count.
constexpr int64_t kPreviousWordWeight = 60;
constexpr int64_t kPreviousTwoWordsWeight = 20;

bool IsPhrase(std::u16string_view text)
{
    return text.find(u' ') != std::u16string_view::npos;
}

std::u16string_view FirstWord(std::u16string_view text)
{
    return text.substr(0, text.find(u' '));
}

uint32_t CountOf(const CountedWords &list, const WideString &text)
{
    const auto found = list.find(text);
    return found == list.end() ? 0 : found->second;
}

bool EndsWithS(std::u16string_view text)
{
    return !text.empty() && (text.back() == u's' || text.back() == u'S');
}

bool IsCorrect(TSpellchecker &checker, const WideString &word)
{
    return checker.CheckWord(word, true, nullptr) == kWordCorrect;
}

// Lower case with the separators between words as one space each.
WideString DeterminerKey(std::u16string_view words)
{
    WideString key;
    for (char16_t c : platform::LowerCaseText(words)) {
        // Runs of blanks shrink to one, and leading ones vanish because nothing is added while the
        // key is empty: "There  is" becomes "there is".
        const bool blank = c == u' ' || c == u'\t' || c == 0xA0;
        if (!blank)
            key.push_back(c);
        else if (!key.empty() && key.back() != u' ')
            key.push_back(u' ');
    }
    while (!key.empty() && key.back() == u' ')
        key.pop_back();
    return key;
}

bool AfterDeterminer(int32_t language, const CompletionContext &context, bool plural)
{
    // The last word alone and the last two together are both tried: before "man" in "there are
    // man", the key "are" finds nothing but "there are" does.
    auto is = plural ? IsPluralDeterminer : IsSingularDeterminer;
    return is(language, DeterminerKey(context.Previous)) ||
           (!context.PreviousTwo.empty() && is(language, DeterminerKey(context.PreviousTwo)));
}

} // namespace

CompletionCandidates FindCompletionCandidates(const CountedWords &words, std::u16string_view typed)
{
    CompletionCandidates found;
    if (typed.size() < kMinCompletionTyped)
        return found;
    // The list is in code-unit order: the entries beginning with one case of the first
    // character lie together, and only those are compared without case.
    const std::u16string_view first = typed.substr(0, 1);
    // For typed "Hou" this holds "H" and "h". A set drops the repeated "H", which would otherwise
    // list the same entries twice.
    std::set<WideString> starts = {WideString(first), platform::LowerCaseText(first),
                                   platform::UpperCaseText(first)};
    for (const WideString &start : starts)
        for (auto at = words.lower_bound(start); at != words.end() && at->first.starts_with(start);
             ++at)
            if (platform::StartsWithIgnoreCase(at->first, typed))
                found.push_back({AdaptCompletionCase(at->first, typed), at->second, 0});
    return found;
}

WideString AdaptCompletionCase(std::u16string_view entry, std::u16string_view typed)
{
    // Tested first so that an entry matching the typed case keeps its own capitals. Otherwise
    // "house" becomes "HOUSE" for "HOU" and "House" for "Hou", while "House" stays as it is for
    // "hou".
    if (entry.starts_with(typed))
        return WideString(entry);
    if (IsAllUpper(typed))
        return platform::UpperCaseText(entry);
    if (StartsUpper(typed) && IsAllLower(entry))
        return Capitalized(entry);
    return WideString(entry);
}

void DropOutusedPhrases(CompletionCandidates &candidates, const CountedWords &used,
                        const CompletionContext &context)
{
    const std::u16string_view typed = context.Typed;
    std::erase_if(candidates, [&](const CompletionCandidate &c) {
        if (c.Text.size() <= typed.size() || !IsPhrase(c.Text))
            return false;
        // Away from a sentence start, a phrase with capitals that begins exactly as typed stays,
        // however often other completions were used.
        if (!context.SentenceStart && !IsAllLower(c.Text) && c.Text.starts_with(typed))
            return false;
        // For typed "in t", "in the end" collected 3 times goes when "in the morning" was used 4
        // times, but not at 3. A used text that begins with the candidate itself does not count
        // against it.
        for (const auto &[text, count] : used)
            if (text.size() > typed.size() && platform::StartsWithIgnoreCase(text, typed) &&
                !text.starts_with(c.Text) && count > c.Count)
                return true;
        return false;
    });
}

void MatchDeterminers(CompletionCandidates &candidates, TSpellchecker &checker,
                      const CompletionContext &context)
{
    const int32_t language = checker.Language();
    const bool singular = AfterDeterminer(language, context, false);
    if (!singular && !AfterDeterminer(language, context, true))
        return;
    const bool french = (language & kLanguagePrimaryMask) == kLanguageFrench;
    // A form already offered is not offered twice.
    std::set<WideString> offered;
    CompletionCandidates out;
    auto offer = [&](CompletionCandidate c) {
        if (offered.insert(c.Text).second)
            out.push_back(std::move(c));
    };
    for (CompletionCandidate &c : candidates) {
        // With a singular determiner each candidate ends here, and "houses" becomes "house" if the
        // checker accepts that. With a plural one, texts already ending in s pass unchanged.
        if (singular || EndsWithS(c.Text)) {
            WideString other = c.Text.substr(0, c.Text.size() - 1);
            if (singular && EndsWithS(c.Text) && IsCorrect(checker, other))
                c.Text = std::move(other);
            offer(std::move(c));
            continue;
        }
        CompletionCandidate plural{c.Text + (IsAllUpper(c.Text) ? u"S" : u"s"), c.Count, c.Score};
        const bool correct = IsCorrect(checker, plural.Text);
        // After "two", "house" yields "house" and then "houses"; in French an accepted plural
        // takes the singular's place, and a refused one leaves it.
        if (!(correct && french))
            offer(std::move(c));
        if (correct)
            offer(std::move(plural));
    }
    candidates = std::move(out);
}

void ScoreByContext(CompletionCandidates &candidates, const CountedWords &used,
                    const CompletionContext &context)
{
    bool any = false;
    for (CompletionCandidate &c : candidates) {
        c.Score = 0;
        // Previous still ends in its separators, so adding the text gives the key under which
        // LearnTypedWords stores a use. With "good morning" used twice and "very good morning"
        // once, "morning" scores 2 * 60 + 1 * 20 = 140.
        if (!context.Previous.empty())
            c.Score += CountOf(used, context.Previous + c.Text) * kPreviousWordWeight;
        if (!context.PreviousTwo.empty())
            c.Score += CountOf(used, context.PreviousTwo + c.Text) * kPreviousTwoWordsWeight;
        any = any || c.Score > 0;
    }
    // Collected counts step in only when no candidate has a context score; otherwise those without
    // one stay at 0. The cast comes before the addition so that the largest count cannot wrap.
    if (!any)
        for (CompletionCandidate &c : candidates)
            c.Score = static_cast<int64_t>(c.Count) + 1;
}

void SortCompletionCandidates(CompletionCandidates &candidates)
{
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const CompletionCandidate &a, const CompletionCandidate &b) {
                         if (a.Score != b.Score)
                             return a.Score > b.Score;
                         if (a.Count != b.Count)
                             return a.Count > b.Count;
                         return a.Text.size() < b.Text.size();
                     });
}

void GroupRelatedCandidates(CompletionCandidates &candidates, const TOverusedWords_LangData &data,
                            const TSpellchecker &checker)
{
    constexpr size_t kMinToGroup = 3;
    if (candidates.size() < kMinToGroup)
        return;
    // Runs parallel to candidates: forms[i] belongs to candidates[i], so both must be moved
    // together.
    std::vector<std::set<WideString>> forms;
    for (const CompletionCandidate &c : candidates) {
        std::vector<WideString> related;
        CollectRelatedWords(data, platform::LowerCaseText(c.Text), related);
        forms.emplace_back(related.begin(), related.end());
    }
    auto share = [&](size_t a, size_t b) {
        return std::any_of(forms[b].begin(), forms[b].end(),
                           [&](const WideString &f) { return forms[a].count(f) != 0; }) &&
               checker.GetDictionaryCase(candidates[a].Text) ==
                   checker.GetDictionaryCase(candidates[b].Text);
    };
    // Each candidate keeps the place right behind the last one grouped with it.
    for (size_t i = 1; i < candidates.size(); ++i) {
        // The direct predecessor is left out, as a candidate related to it already stands right
        // behind it.
        for (size_t j = 0; j + 1 < i; ++j) {
            if (!share(j, i))
                continue;
            // In "house, car, houses" the third shares a form with the first, behind stays 1 and
            // the rotation gives "house, houses, car". Candidates already grouped behind j are
            // stepped over and keep their order.
            size_t behind = j + 1;
            while (behind < i && share(j, behind))
                ++behind;
            std::rotate(candidates.begin() + behind, candidates.begin() + i,
                        candidates.begin() + i + 1);
            std::rotate(forms.begin() + behind, forms.begin() + i, forms.begin() + i + 1);
            break;
        }
    }
}

void DropShortCandidates(CompletionCandidates &candidates, size_t typedLength, int32_t addedLength)
{
    for (size_t i = 0; i < candidates.size();) {
        if (candidates[i].Text.size() >= typedLength + static_cast<size_t>(addedLength)) {
            ++i;
            continue;
        }
        // Read before the erase, which puts the next candidate in this slot. With score 10 the
        // limit is 5: followers scoring 4 and 3 go, while one with 6 ends the run and is judged by
        // its own length.
        const int64_t half = candidates[i].Score / 2;
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
        while (i < candidates.size() && candidates[i].Score < half)
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void DropPhrasesOfEarlierWords(CompletionCandidates &candidates, const CompletionContext &context)
{
    for (size_t i = 1; i < candidates.size();) {
        const CompletionCandidate &phrase = candidates[i];
        bool drop = false;
        if (IsPhrase(phrase.Text)) {
            const std::u16string_view first = FirstWord(phrase.Text);
            for (size_t j = 0; j < i && !drop; ++j) {
                const WideString &earlier = candidates[j].Text;
                // For typed "hou" an earlier "house" removes both "house of cards" and "House of
                // Cards", as the latter does not begin with "hou". For "Hou" in mid-sentence an
                // earlier "House" is not all lower case, so the phrase stays.
                drop = platform::EqualIgnoreCase(earlier, first) &&
                       (context.SentenceStart ||
                        (IsAllLower(earlier) &&
                         (IsAllLower(phrase.Text) || !phrase.Text.starts_with(context.Typed))));
            }
        }
        if (drop)
            candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
}

size_t MaxCompletionCandidates(int32_t language)
{
    constexpr size_t kMost = 6;
    constexpr size_t kMostFrench = 10;
    return (language & kLanguagePrimaryMask) == kLanguageFrench ? kMostFrench : kMost;
}
