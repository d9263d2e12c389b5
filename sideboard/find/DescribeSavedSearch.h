#pragma once
// The description of a saved search the editors show: its texts, its formats in the words
// of a search ("Search for ...") or a replacement ("Format found text with ..."), and its
// options; lines joined by CR LF.
#include "platform/StringTypes.h"

struct TSavedSearch;

WideString DescribeSavedSearch(const TSavedSearch &search);
