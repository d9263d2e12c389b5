#pragma once
// The two editors of the saved searches and batches as the program shows them.
#include "platform/StringTypes.h"

#include <cstdint>

// Mode 0 edits the saved searches; mode 1 lets the user choose one and gives its index.
// True when the user pressed OK.
bool ChooseSavedSearch(uint8_t mode, int32_t &index);
// The batch editor with that batch current and that search of it selected (either may be
// empty); on OK the batch list becomes the edited copy.
void ShowBatchFindReplaceEditor(const WideString &batchName, const WideString &searchName);
