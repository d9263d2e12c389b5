#pragma once
// The selection lock (ocLockSelection): the selected ranges kept in the document as lock fields,
// so that the locked fragment can be extended, shrunk, reselected, copied or deleted.
#include "document/TOperationCode.h"
#include "foundation/HandleTable.h"

#include <vector>

class TDoc;

// Locks the selection, or with Unlock removes those lock fields.
struct TLockSelectionRequest
{
    static constexpr TOperationCode kCode = ocLockSelection;
    const std::vector<ObjectHandle> *Unlock = nullptr;
};

// Locks each selected range not locked already; with unlock, removes those lock fields.
void LockSelection(TDoc &doc, const std::vector<ObjectHandle> *unlock);
// The lock fields whose ranges touch the selection (the caret without one).
std::vector<ObjectHandle> LocksAtSelection(TDoc &doc);

void RegisterSelectionLockOperations();
