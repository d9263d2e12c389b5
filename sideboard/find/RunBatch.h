#pragma once
// Running a batch find & replace: each saved search of the batch, in order, runs as a
// silent Replace All over one document before the next; documents go from the last of
// the list to the first, and one undo takes back the whole batch in a document.
#include "platform/StringTypes.h"

#include <cstdint>
#include <functional>
#include <vector>

class FindUi;
class TDoc;

struct TBatchRun
{
    // The first search name the list lacks; nothing ran then.
    WideString MissingSearch;
    bool Cancelled = false;
    int32_t Replaced = 0;
};

// activate brings a document's window forward before its run. The search settings are
// the same afterwards as before.
TBatchRun RunBatch(const WideString &item, const std::vector<TDoc *> &documents, FindUi &ui,
                   const std::function<void(TDoc &)> &activate);
