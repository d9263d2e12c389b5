/*
 * Counts how often the words and phrases of a document occur and keeps the result as a table on
 * the document. GetWordFrequencies settles for the stored table while the undo history stands
 * where it did; otherwise FrequencyCount builds word lists paragraph by paragraph, groups equal
 * texts into entries and filters out phrases of little use. Input is processed along the way, so a
 * count can be cancelled or the document closed halfway, and the steps report that by returning
 * false. The table is marked unfinished at the start and stamped with the history's ids at the
 * end.
 */
#include "editing/WordFrequencies.h"

#include "document/OperationProgress.h"
#include "document/TDoc.h"
#include "document/tables/TTableRowFormat.h"
#include "document/view/CollapsedHeadings.h"
#include "document/words/ParWordList.h"
#include "document/words/WordFrequencyTable.h"
#include "embedded/UITextIds.h"
#include "foundation/LongOperation.h"
#include "platform/LargeBlock.h"
#include "platform/ServiceSlotListing.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <optional>

namespace {

WordFrequencyServices defaults;
ServiceSlot<WordFrequencyServices> slot =
    ServiceSlot<WordFrequencyServices>::Optional("word frequency services", defaults);

constexpr int32_t kInputEvery = 50;
constexpr int32_t kPrimaryLanguageMask = 0x3FF;
constexpr int32_t kEnglishPrimary = 9;
// Building the lists moves the meter from 0 to 100, grouping sets 300 and filtering goes on from
// there to 400.
constexpr int32_t kEntriesProgress = 300;
constexpr int32_t kDroppedEntry = -1;

// One word-list entry; its text stays in the paragraph's list, which nothing changes
// while the count runs.
struct Candidate
{
    const WideString *Text;
    TWordOccurrence Occurrence;
    int32_t Item; // in the paragraph's word list
};

// Serves one count: Run sets table_, which the later steps rely on.
class FrequencyCount
{
public:
    explicit FrequencyCount(TDoc &doc) : doc_(doc), meter_(GetOperationProgress()) {}
    // False when cancelled or the document is gone.
    bool Run();

private:
    bool InputAllowsGoingOn();
    bool BuildLists(std::vector<int32_t> &pars);
    bool Group(const std::vector<int32_t> &pars);
    bool KeptAlone(const Candidate &only) const;
    bool IsUnwanted(const WideString &text) const;
    bool Filter();
    bool IsDroppedEnglishPhrase(const WideString &text) const;
    bool IsCoveredByLongerPhrase(size_t entry, const std::vector<bool> &dropped);

    TDoc &doc_;
    OperationProgress &meter_;
    TWordFrequencyTable *table_ = nullptr;
    std::vector<WideString> unwanted_;
    // By paragraph and word-list item: the entry of the table that holds it, or
    // kDroppedEntry.
    std::vector<std::vector<int32_t>> entryOf_;
};

bool FrequencyCount::InputAllowsGoingOn()
{
    // Input may close the document, so after a false result doc_ must not be touched.
    GetWordFrequencyServices().ProcessInput();
    return !LongOperationCancelRequested() && IsDocumentAlive(&doc_);
}

bool FrequencyCount::BuildLists(std::vector<int32_t> &pars)
{
    CollapsedHeadings collapsed(doc_);
    const int32_t first = doc_.StoryLastPar(spEndnotes);
    const int32_t stamp = static_cast<int32_t>(doc_.History().LastOperationId());
    // Goes from the last paragraph back to the first, so the collected list is in descending order
    // and occurrences need sorting later.
    for (int32_t p = first; p >= 0; --p) {
        if (!IsParInMergedCell(doc_, p) && !collapsed.IsParHidden(p)) {
            BuildWordList(doc_, p, stamp);
            pars.push_back(p);
        }
        // Paragraph 0 passes this test too, so a last check comes before the lists are used. With
        // first at 200, paragraph 50 gives 75.
        if (p % kInputEvery == 0) {
            if (!InputAllowsGoingOn())
                return false;
            meter_.SetProgress((first - p) * 100 / std::max(first, 1));
        }
    }
    return true;
}

// Arrays of a million candidates and more: in large pages, since touching that much fresh
// memory page by page costs as much as the grouping.
template <class T> using LargeArray = std::vector<T, platform::LargeBlockAllocator<T>>;

// The candidates grouped by their text, each group in the order the candidates were
// collected: Order holds candidate indexes and each group is a range of it. Found by
// hashing the texts, since sorting a million phrase texts costs more than the rest of the
// count.
struct TextGroups
{
    struct Range
    {
        uint32_t Begin;
        uint32_t End;
    };
    LargeArray<std::pair<size_t, uint32_t>> Order; // hash and candidate index
    LargeArray<Range> Groups;
};

TextGroups GroupByText(const LargeArray<Candidate> &all)
{
    TextGroups out;
    out.Order.resize(all.size());
    for (size_t i = 0; i < all.size(); ++i)
        out.Order[i] = {std::hash<std::u16string_view>{}(*all[i].Text), static_cast<uint32_t>(i)};
    // Pairs sort by hash and then by index, so equal texts stand together in collected order
    // unless another text shares their hash.
    std::sort(out.Order.begin(), out.Order.end());
    auto text = [&](uint32_t at) -> const WideString & { return *all[out.Order[at].second].Text; };
    for (uint32_t run = 0, end = 0; run < out.Order.size(); run = end) {
        end = run + 1;
        while (end < out.Order.size() && out.Order[end].first == out.Order[run].first)
            ++end;
        // Texts that share a hash part by their text.
        for (uint32_t k = run + 1; k < end; ++k)
            if (text(k) != text(run)) {
                // Stable, so equal texts keep their collected order. One sort settles the whole
                // run, hence the break.
                std::stable_sort(out.Order.begin() + run, out.Order.begin() + end,
                                 [&](const auto &a, const auto &b) {
                                     return *all[a.second].Text < *all[b.second].Text;
                                 });
                break;
            }
        // Within the run each change of text starts a new group. Over the whole list, the texts b,
        // a, b give one group with candidates 0 and 2 and another with candidate 1.
        for (uint32_t begin = run; begin < end;) {
            uint32_t next = begin + 1;
            while (next < end && text(next) == text(begin))
                ++next;
            out.Groups.push_back({begin, next});
            begin = next;
        }
    }
    return out;
}

bool OccursBefore(const TWordOccurrence &a, const TWordOccurrence &b)
{
    return a.Par != b.Par ? a.Par < b.Par : a.Start < b.Start;
}

bool FrequencyCount::Group(const std::vector<int32_t> &pars)
{
    LargeArray<Candidate> all;
    entryOf_.assign(static_cast<size_t>(doc_.ParagraphCount()), {});
    size_t total = 0;
    for (int32_t p : pars)
        total += doc_.ParagraphAt(p)->WordList().Words.size();
    all.reserve(total);
    for (int32_t p : pars) {
        const TParWordList &list = doc_.ParagraphAt(p)->WordList();
        // Items stay at kDroppedEntry unless their group ends up in the table, which is how the
        // covering test knows a phrase dropped for being found once.
        entryOf_[p].assign(list.Words.size(), kDroppedEntry);
        for (size_t i = 0; i < list.Words.size(); ++i) {
            const TWordEntry &e = list.Entries[i];
            all.push_back({&list.Words[i],
                           {p, e.Start, e.End, e.Number, e.Compound, 0},
                           static_cast<int32_t>(i)});
        }
    }
    // The last chance to cancel before the filter, as the grouping itself processes no input.
    if (!InputAllowsGoingOn())
        return false;
    TextGroups grouped = GroupByText(all);
    LargeArray<TextGroups::Range> &groups = grouped.Groups;
    auto first = [&](const TextGroups::Range &group) -> const Candidate & {
        return all[grouped.Order[group.Begin].second];
    };
    std::erase_if(groups, [&](const TextGroups::Range &group) {
        return group.End - group.Begin == 1 && !KeptAlone(first(group));
    });
    // Text order puts a phrase before longer ones that begin with it, so Filter, working from the
    // end, has already decided on those.
    std::sort(groups.begin(), groups.end(),
              [&](const TextGroups::Range &a, const TextGroups::Range &b) {
                  return *first(a).Text < *first(b).Text;
              });
    meter_.SetProgress(kEntriesProgress);
    table_->Entries.resize(groups.size());
    for (size_t g = 0; g < groups.size(); ++g) {
        TWordFrequencyEntry &entry = table_->Entries[g];
        entry.Text = *first(groups[g]).Text;
        entry.Occurrences.reserve(groups[g].End - groups[g].Begin);
        for (uint32_t at = groups[g].Begin; at < groups[g].End; ++at) {
            const Candidate &c = all[grouped.Order[at].second];
            entry.Occurrences.push_back(c.Occurrence);
            entryOf_[c.Occurrence.Par][c.Item] = static_cast<int32_t>(g);
        }
        // The covering test takes the first occurrence and pairs the others by their position in
        // this order.
        std::sort(entry.Occurrences.begin(), entry.Occurrences.end(), OccursBefore);
    }
    return true;
}

// A phrase found once is dropped unless it is unwanted; it never covers a shorter phrase,
// which the filter keeps only when found more than once.
bool FrequencyCount::KeptAlone(const Candidate &only) const
{
    return only.Occurrence.Phrase == 0 || IsUnwanted(*only.Text);
}

bool FrequencyCount::IsUnwanted(const WideString &text) const
{
    return std::find(unwanted_.begin(), unwanted_.end(), text) != unwanted_.end();
}

std::vector<WideString> SplitWords(const WideString &text)
{
    // Starts with one empty word, so front and back exist even for an empty text. Repeated spaces
    // count as one, but a trailing space leaves an empty last word.
    std::vector<WideString> words(1);
    for (char16_t c : text) {
        if (c == u' ') {
            if (!words.back().empty())
                words.emplace_back();
        } else {
            words.back() += c;
        }
    }
    return words;
}

bool FrequencyCount::IsDroppedEnglishPhrase(const WideString &text) const
{
    // The low ten bits hold the primary language: 0x0409 and 0x0809 both give 9.
    if ((table_->Language & kPrimaryLanguageMask) != kEnglishPrimary)
        return false;
    const std::vector<WideString> words = SplitWords(platform::LowerCaseText(text));
    auto oneOf = [](const WideString &word, std::initializer_list<std::u16string_view> list) {
        return std::find(list.begin(), list.end(), word) != list.end();
    };
    const WideString &firstWord = words.front(), &lastWord = words.back();
    // "to go" is dropped and "to go home" kept; "end of the" goes for its last word.
    return oneOf(firstWord, {u"a", u"and", u"or", u"that", u"the"}) ||
           (firstWord == u"to" && words.size() < 3) ||
           oneOf(lastWord, {u"a", u"and", u"or", u"that", u"the", u"to"});
}

bool FrequencyCount::IsCoveredByLongerPhrase(size_t index, const std::vector<bool> &dropped)
{
    const TWordFrequencyEntry &shorter = table_->Entries[index];
    // One occurrence is enough to find candidates, since a phrase that covers the shorter one
    // everywhere also does so at the first.
    const TWordOccurrence &at = shorter.Occurrences.front();
    const TParWordList &list = doc_.ParagraphAt(at.Par)->WordList();
    auto self = std::find_if(list.Entries.begin(), list.Entries.end(), [&](const TWordEntry &e) {
        return e.Start == at.Start && e.End == at.End && e.Compound;
    });
    if (self == list.Entries.end())
        return false;
    auto covers = [&](size_t k) {
        const TWordEntry &e = list.Entries[k];
        // A covering item has to hold the whole of the shorter phrase and be longer than it, so an
        // item of equal extent fails here.
        if (e.Start > at.Start || e.End < at.End || e.End - e.Start <= at.End - at.Start)
            return false;
        if (entryOf_[at.Par][k] == kDroppedEntry)
            return false;
        const size_t found = static_cast<size_t>(entryOf_[at.Par][k]);
        if (dropped[found])
            return false;
        const TWordFrequencyEntry &longer = table_->Entries[found];
        // A phrase found 5 times is not covered by a longer one found 3 times, as it also occurs
        // without it. The test also keeps the index into the longer entry's occurrences in range
        // below.
        if (longer.Occurrences.size() < shorter.Occurrences.size())
            return false;
        // Occurrences are paired by rank; a pair where the longer phrase's offsets lie strictly
        // inside the shorter one's rules it out.
        for (size_t r = 0; r < shorter.Occurrences.size(); ++r)
            if (longer.Occurrences[r].Start > shorter.Occurrences[r].Start &&
                longer.Occurrences[r].End < shorter.Occurrences[r].End)
                return false;
        return true;
    };
    const size_t k = static_cast<size_t>(self - list.Entries.begin());
    // Looks backwards and then forwards among neighbouring items of the same Part. The forward
    // search stops at the first item that starts later, since such an item cannot cover this one.
    for (size_t j = k; j-- > 0 && list.Entries[j].Part == self->Part;)
        if (covers(j))
            return true;
    for (size_t j = k + 1; j < list.Entries.size() && list.Entries[j].Part == self->Part &&
                           list.Entries[j].Start <= at.Start;
         ++j)
        if (covers(j))
            return true;
    return false;
}

bool FrequencyCount::Filter()
{
    const size_t count = table_->Entries.size();
    std::vector<bool> dropped(count, false);
    for (size_t i = count; i-- > 0;) {
        TWordFrequencyEntry &entry = table_->Entries[i];
        const bool phrase = entry.Occurrences.front().Phrase != 0;
        // Unwanted texts are kept whatever their count and are marked on their first occurrence.
        if (IsUnwanted(entry.Text))
            entry.Occurrences.front().Unwanted = 1;
        else if (phrase && (entry.Occurrences.size() == 1 || IsDroppedEnglishPhrase(entry.Text)))
            dropped[i] = true;
        else if (phrase && IsCoveredByLongerPhrase(i, dropped))
            dropped[i] = true;
        if (i % kInputEvery == 0) {
            if (!InputAllowsGoingOn())
                return false;
            meter_.SetProgress(kEntriesProgress + static_cast<int32_t>((count - i) * 100 / count));
        }
    }
    // Closes the gaps in place and in order: with the second of three dropped, the third moves to
    // index 1. The indexes in entryOf_ no longer hold after this.
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i)
        if (!dropped[i] && kept++ != i)
            table_->Entries[kept - 1] = std::move(table_->Entries[i]);
    table_->Entries.resize(kept);
    return true;
}

bool FrequencyCount::Run()
{
    table_ = &CreateWordFrequencyTable(doc_);
    table_->Entries.clear();
    // Keeps the table of a count that was broken off from passing as current.
    table_->LastOperationId = kCountNotFinished;
    table_->Language = doc_.GetMainLanguage();
    unwanted_ = GetWordFrequencyServices().UnwantedPhrases(table_->Language);
    std::vector<int32_t> pars;
    if (!BuildLists(pars) || !Group(pars) || !Filter())
        return false;
    table_->LastOperationId = doc_.History().LastOperationId();
    table_->NextRedoOperationId = doc_.History().NextRedoOperationId();
    return true;
}

} // namespace

ServiceSlot<WordFrequencyServices> &WordFrequencyServicesSlot()
{
    return slot;
}
QM_LIST_SLOT(WordFrequencyServicesSlot)

WordFrequencyServices &GetWordFrequencyServices()
{
    return slot.Get();
}

bool GetWordFrequencies(TDoc &doc)
{
    // The stored table serves while both the last operation and the next one to redo are the same
    // as when it was counted.
    if (const TWordFrequencyTable *table = WordFrequencyTableOf(doc))
        if (table->LastOperationId == doc.History().LastOperationId() &&
            table->NextRedoOperationId == doc.History().NextRedoOperationId())
            return true;
    bool counted = false;
    {
        LongOperationScope busy;
        OperationProgress &meter = GetOperationProgress();
        meter.BeginProgress(kWordFrequencyProgressMax, kTextRetrievingWordFrequenciesPressEscTo,
                            "");
        counted = FrequencyCount(doc).Run();
        meter.EndProgress();
        GetWordFrequencyServices().CountEnded();
    }
    // The document may have been closed during the count, and must then not be used to free the
    // table.
    if (!IsDocumentAlive(&doc))
        return false;
    // A cancelled count leaves a table that is empty or half done, so it is not kept.
    if (!counted)
        FreeWordFrequencyTable(doc);
    return counted;
}
