#pragma once
// A saved search: a named, complete search (options, both texts and both formats), and
// the program's list of them, kept sorted by name without regard to case. Names are
// unique without regard to case and never hold "|", the separator of the batch items.
#include "platform/StringTypes.h"
#include "sideboard/find/TFindFormat.h"

#include <cstdint>
#include <vector>

// The option bits a saved search keeps: exact match, whole words and use wildcards.
constexpr uint8_t kSavedSearchOptions = 0x1 | 0x2 | 0x8;
constexpr char16_t kBatchSeparator = u'|';

struct TSavedSearch
{
    WideString Name;
    // Saved while the replace part showed; only then are the replace text and format kept.
    bool ReplaceIncluded = false;
    uint8_t Options = 0;
    WideString FindText;
    WideString ReplaceText;
    TFindFormat FindFormat;
    TFindFormat ReplaceFormat;

    // Equal options, texts and formats, whatever the names.
    bool SameSearch(const TSavedSearch &other) const;
};

using TSavedSearchList = std::vector<TSavedSearch>;

// The program's list, read from the options on first use (LoadSavedSearches).
struct TSavedSearches
{
    bool Loaded = false;
    TSavedSearchList Entries;
};
TSavedSearches &SavedSearches();

void SortSavedSearches(TSavedSearchList &list);
// The index of the entry of that name (any case), -1 when there is none.
int32_t IndexOfSavedSearch(const TSavedSearchList &list, const WideString &name);
// Loads the list first; nullptr when no entry has that name.
const TSavedSearch *FindSavedSearch(const WideString &name);

// A batch item is its name and the names of its searches, joined by "|".
WideString BatchName(const WideString &item);
std::vector<WideString> SplitBatchItem(const WideString &item);
WideString JoinBatchItem(const std::vector<WideString> &parts);
