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
