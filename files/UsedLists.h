#pragma once
// The lists a save writes: every list that a style or a paragraph names and the document
// still holds (every list it holds while sfKeepEveryList is set), once each, in the order
// of the document's list table. A list's number in the written file is its position in
// the result + 1.
#include "files/TSaveContext.h"
#include "foundation/HandleTable.h"

#include <vector>

// Also sets the context's used-list count.
std::vector<ObjectHandle> CollectUsedLists(TSaveContext &context);
// The list's number in the written file, 0 when it is not among the used lists. The used
// lists are in handle order, so every numbered paragraph finds its list in log time.
int32_t UsedListNumber(const std::vector<ObjectHandle> &used, int32_t list);
