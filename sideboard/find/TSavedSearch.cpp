/*
 * Holds the program's one list of saved searches and finds entries in it by name, ignoring case,
 * and also takes batch items apart and puts them together. FindSavedSearch loads the list before
 * looking; IndexOfSavedSearch works on whatever list it is given.
 */
#include "sideboard/find/TSavedSearch.h"

#include "platform/StringCompare.h"
#include "sideboard/find/SavedSearchStorage.h"

#include <algorithm>

bool TSavedSearch::SameSearch(const TSavedSearch &other) const
{
    return Options == other.Options && FindText == other.FindText &&
           ReplaceText == other.ReplaceText && FindFormat == other.FindFormat &&
           ReplaceFormat == other.ReplaceFormat;
}

TSavedSearches &SavedSearches()
{
    static TSavedSearches searches;
    return searches;
}

void SortSavedSearches(TSavedSearchList &list)
{
    std::stable_sort(list.begin(), list.end(), [](const TSavedSearch &a, const TSavedSearch &b) {
        return platform::CompareIgnoreCase(a.Name, b.Name) < 0;
    });
}

int32_t IndexOfSavedSearch(const TSavedSearchList &list, const WideString &name)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (platform::EqualIgnoreCase(list[i].Name, name))
            return static_cast<int32_t>(i);
    return -1;
}

// The pointer leads into the shared vector, so it must not be kept across a change to the list.
const TSavedSearch *FindSavedSearch(const WideString &name)
{
    LoadSavedSearches();
    const TSavedSearchList &list = SavedSearches().Entries;
    const int32_t index = IndexOfSavedSearch(list, name);
    return index < 0 ? nullptr : &list[static_cast<size_t>(index)];
}

WideString BatchName(const WideString &item)
{
    // Without a separator find gives npos, and the whole item is the name.
    return item.substr(0, item.find(kBatchSeparator));
}

// Empty parts are kept: "a||b" gives "a", "" and "b", and an empty item gives one empty part.
std::vector<WideString> SplitBatchItem(const WideString &item)
{
    std::vector<WideString> parts;
    size_t from = 0;
    for (;;) {
        const size_t bar = item.find(kBatchSeparator, from);
        parts.push_back(item.substr(from, bar == WideString::npos ? WideString::npos : bar - from));
        if (bar == WideString::npos)
            return parts;
        from = bar + 1;
    }
}

WideString JoinBatchItem(const std::vector<WideString> &parts)
{
    WideString item;
    for (const WideString &part : parts) {
        // Compares addresses, not texts, so a later part equal to the first still gets its
        // separator.
        if (&part != &parts.front())
            item += kBatchSeparator;
        item += part;
    }
    return item;
}
