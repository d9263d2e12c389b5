/*
 * Turns a word-frequency table into sorted list items. BuildFrequencyList has GroupEntries pick
 * the entries the flags admit and gather their indices, ItemOf merge each group into one item, and
 * SortItems order the result. Related words are grouped by EntryGroups, a union-find over entry
 * indices that exists only while the groups are made. An entry's first occurrence speaks for the
 * whole entry: its Number, Phrase and Unwanted fields are the ones used here. The other functions
 * edit and mark unwanted words, export the items and step through an item's occurrences.
 */
#include "proofing/overused/FrequencyList.h"

#include "platform/TextCase.h"
#include "proofing/SpellWordCase.h"
#include "proofing/overused/RelatedWords.h"

#include <algorithm>
#include <map>
#include <optional>

namespace {

bool OccursBefore(const TWordOccurrence &a, const TWordOccurrence &b)
{
    // ItemOf sorts with this order and NearestOccurrence searches with it, so both depend on the
    // same rule.
    return a.Par != b.Par ? a.Par < b.Par : a.Start < b.Start;
}

bool Listed(const TWordFrequencyEntry &entry, int32_t flags)
{
    // The entry must have an occurrence, since its kind is read from the first one. One that is
    // both numeral and phrase needs both flags.
    const TWordOccurrence &first = entry.Occurrences.front();
    if (first.Number != 0 && (flags & kOverusedReportNumerals) == 0)
        return false;
    return first.Phrase == 0 || (flags & kOverusedReportPhrases) != 0;
}

bool IsWord(const TWordFrequencyEntry &entry)
{
    const TWordOccurrence &first = entry.Occurrences.front();
    return first.Number == 0 && first.Phrase == 0;
}

// The word entries of the table by their lower-case text.
using WordEntries = std::map<WideString, std::vector<size_t>>;

// Joins each word entry with the entries of its related words. A word's forms need not
// know the word back ("days" gives "day", "day" gives no "days"), so the groups are the
// connected sets of the relation either way.
class EntryGroups
{
public:
    EntryGroups(const TWordFrequencyTable &table, const TOverusedWords_LangData &data)
        : table_(table), data_(data), parent_(table.Entries.size())
    {
        for (size_t i = 0; i < parent_.size(); ++i) {
            parent_[i] = i;
            if (IsWord(table.Entries[i]))
                words_[platform::LowerCaseText(table.Entries[i].Text)].push_back(i);
        }
        // Runs only once words_ is complete, because JoinRelated looks up an entry's relatives
        // there.
        for (const auto &[lower, entries] : words_)
            for (size_t entry : entries)
                JoinRelated(entry);
    }

    size_t Root(size_t entry)
    {
        // Each step points the entry at its grandparent, which shortens later walks without
        // changing any root.
        while (parent_[entry] != entry)
            entry = parent_[entry] = parent_[parent_[entry]];
        return entry;
    }

private:
    void JoinRelated(size_t entry)
    {
        const WideString &text = table_.Entries[entry].Text;
        // The word itself takes position 0, so entries with the same lower-case text are found
        // too. CollectRelatedWords appends behind it and InflectedEnd counts it: with no inflected
        // forms InflectedEnd is 1 and the any-case rule below applies to nothing.
        std::vector<WideString> related{platform::LowerCaseText(text)};
        const TRelatedWordParts parts = CollectRelatedWords(data_, text, related);
        const TCaseClass caseClass = GetCaseClass(text);
        for (size_t r = 0; r < related.size(); ++r) {
            auto found = words_.find(related[r]);
            if (found == words_.end())
                continue;
            // Its inflected forms whatever their case; other relatives only in its own.
            const bool anyCase = r > 0 && r < parts.InflectedEnd;
            // Joining roots rather than the entries themselves merges whole groups, so a relation
            // known from one side only is enough.
            for (size_t other : found->second)
                if (anyCase || GetCaseClass(table_.Entries[other].Text) == caseClass)
                    parent_[Root(other)] = Root(entry);
        }
    }

    const TWordFrequencyTable &table_;
    const TOverusedWords_LangData &data_;
    std::vector<size_t> parent_;
    std::map<WideString, std::vector<size_t>> words_; // by lower-case text
};

// Members beginning as the shortest one does first, then shorter before longer, then
// alphabetically without case.
void OrderMembers(std::vector<WideString> &members)
{
    auto shorterOrEarlier = [](const WideString &a, const WideString &b) {
        if (a.size() != b.size())
            return a.size() < b.size();
        return platform::LowerCaseText(a) < platform::LowerCaseText(b);
    };
    std::sort(members.begin(), members.end(), shorterOrEarlier);
    // Taken after the sort, so it comes from the shortest member; neither the list nor a member
    // may be empty. "work", "rework" and "worked" sort in that order, and the partition then gives
    // "work", "worked", "rework".
    const char16_t lead = platform::LowerCaseText(members.front()).front();
    std::stable_partition(members.begin(), members.end(), [lead](const WideString &member) {
        return platform::LowerCaseText(member).front() == lead;
    });
}

TFrequencyItem ItemOf(const TWordFrequencyTable &table, const std::vector<size_t> &entries)
{
    TFrequencyItem item;
    for (size_t index : entries) {
        const TWordFrequencyEntry &entry = table.Entries[index];
        item.Members.push_back(entry.Text);
        item.Occurrences.insert(item.Occurrences.end(), entry.Occurrences.begin(),
                                entry.Occurrences.end());
        item.Unwanted = item.Unwanted || entry.Occurrences.front().Unwanted != 0;
    }
    // A single entry keeps the table's order. Merged entries were appended one after another, so
    // their occurrences must be put in document order again.
    if (entries.size() > 1) {
        std::sort(item.Occurrences.begin(), item.Occurrences.end(), OccursBefore);
        OrderMembers(item.Members);
    }
    for (const WideString &member : item.Members)
        item.Text += (item.Text.empty() ? u"" : u" / ") + member;
    return item;
}

std::vector<std::vector<size_t>> GroupEntries(const TWordFrequencyTable &table, int32_t flags,
                                              const TOverusedWords_LangData *data)
{
    std::vector<std::vector<size_t>> groups;
    std::optional<EntryGroups> related;
    if (data != nullptr && (flags & kOverusedGroupInflected) != 0)
        related.emplace(table, *data);
    // Maps a root to its group's place in groups, so a group stands where its first member was
    // met.
    std::map<size_t, size_t> groupOfRoot;
    for (size_t i = 0; i < table.Entries.size(); ++i) {
        const TWordFrequencyEntry &entry = table.Entries[i];
        if (entry.Occurrences.empty() || !Listed(entry, flags))
            continue;
        if (!related || !IsWord(entry)) {
            groups.push_back({i});
            continue;
        }
        // A new root gets groups.size(), the index of the group about to be added; for a known
        // root emplace changes nothing and at leads to the earlier index.
        const auto [at, added] = groupOfRoot.emplace(related->Root(i), groups.size());
        if (added)
            groups.emplace_back();
        if (groups[at->second].size() < kMaxFrequencyGroupMembers)
            groups[at->second].push_back(i);
    }
    return groups;
}

void SortItems(std::vector<TFrequencyItem> &items, int32_t flags)
{
    std::vector<std::pair<WideString, TFrequencyItem>> keyed;
    for (TFrequencyItem &item : items)
        keyed.emplace_back(platform::LowerCaseText(item.Text), std::move(item));
    const bool alphabetical = (flags & kOverusedSortAlphabetically) != 0;
    std::stable_sort(keyed.begin(), keyed.end(), [alphabetical](const auto &a, const auto &b) {
        const size_t countA = a.second.Occurrences.size(), countB = b.second.Occurrences.size();
        // Higher counts come first and equal counts fall back to the text. The keys compare by
        // UTF-16 code unit, so "é" sorts after "z".
        if (!alphabetical && countA != countB)
            return countA > countB;
        return a.first < b.first;
    });
    // Done after the sort and stably, so both the unwanted and the other items keep the chosen
    // order among themselves.
    if (flags & kOverusedUnwantedFirst)
        std::stable_partition(keyed.begin(), keyed.end(),
                              [](const auto &entry) { return entry.second.Unwanted; });
    for (size_t i = 0; i < keyed.size(); ++i)
        items[i] = std::move(keyed[i].second);
}

} // namespace

std::vector<TFrequencyItem> BuildFrequencyList(const TWordFrequencyTable &table, int32_t flags,
                                               const TOverusedWords_LangData *data)
{
    std::vector<TFrequencyItem> items;
    for (const std::vector<size_t> &group : GroupEntries(table, flags, data))
        items.push_back(ItemOf(table, group));
    SortItems(items, flags);
    return items;
}

void ChangeUnwantedWords(TOverusedWords_LangData &data, const std::vector<WideString> &texts,
                         bool unwanted)
{
    // Works on a copy that is handed back whole. Texts compare exactly, case included.
    std::vector<WideString> words = data.UnwantedPhrases();
    for (const WideString &text : texts) {
        const auto at = std::find(words.begin(), words.end(), text);
        if (unwanted && at == words.end())
            words.push_back(text);
        else if (!unwanted && at != words.end())
            words.erase(at);
    }
    data.SetUnwantedPhrases(std::move(words));
}

void MarkUnwantedEntries(TWordFrequencyTable &table, const std::vector<WideString> &texts,
                         bool unwanted)
{
    std::erase_if(table.Entries, [&](TWordFrequencyEntry &entry) {
        if (entry.Occurrences.empty() ||
            std::find(texts.begin(), texts.end(), entry.Text) == texts.end())
            return false;
        // ItemOf reads the flag from this occurrence alone, so the others stay as they are.
        TWordOccurrence &first = entry.Occurrences.front();
        first.Unwanted = unwanted ? 1 : 0;
        return !unwanted && first.Phrase != 0 && entry.Occurrences.size() == 1;
    });
}

WideString FrequencyListText(const std::vector<TFrequencyItem> &items)
{
    WideString text;
    for (const TFrequencyItem &item : items) {
        const std::string count = std::to_string(item.Occurrences.size());
        // The count is plain ASCII digits, so widening it char by char is enough.
        text += item.Text + u"\t" + WideString(count.begin(), count.end()) + u"\r\n";
    }
    return text;
}

const TWordOccurrence &NearestOccurrence(const TFrequencyItem &item, const TTextPos &from,
                                         bool forward)
{
    // OccursBefore reads only the paragraph and start. The item must have an occurrence, and the
    // result refers into it. With starts 3, 10 and 20 in one paragraph, position 10 gives 10
    // forward and 3 backward, while position 3 backward wraps to 20.
    const TWordOccurrence at{from.Par, from.Offset};
    const auto after =
        std::lower_bound(item.Occurrences.begin(), item.Occurrences.end(), at, OccursBefore);
    if (forward)
        return after != item.Occurrences.end() ? *after : item.Occurrences.front();
    return after != item.Occurrences.begin() ? *(after - 1) : item.Occurrences.back();
}
