#pragma once
// The saved searches in the settings: one small rich-text document, written by our RTF
// writer and read back by our reader, held as one line of the options' "SavedSearches".
// Five paragraphs per search: a header (the digit of flag characters that follow, the
// flags exact match, whole words, use wildcards and replace included, then the name),
// the find text, the find style name, the replace text and the replace style name. The
// attributes of the n-th search's formats are the styles "f"n and "r"n.
#include "platform/StringTypes.h"
#include "sideboard/find/TSavedSearch.h"

// An empty list gives an empty value.
AnsiString SavedSearchesToValue(const TSavedSearchList &list);
// Sorted by name. A value that does not load, or whose paragraph count is no multiple of
// five, gives an empty list; a damaged header keeps the entries read before it.
TSavedSearchList SavedSearchesFromValue(const AnsiString &value);

// The program's list from and into "SavedSearches"; loading happens once.
void LoadSavedSearches();
void StoreSavedSearches();
