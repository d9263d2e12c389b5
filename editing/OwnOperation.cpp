/*
 * Brackets changes in a guarded edit and an operation level; each begin needs its end.
 */
#include "editing/OwnOperation.h"

#include "document/PostEditUpdate.h"
#include "document/TDoc.h"
#include "document/undo/UndoRedo.h"

void BeginOwnOperation(TDoc &doc, TOperationName name)
{
    doc.BeginGuardedEdit();
    BeginOperation(doc, name);
}

bool EndOwnOperation(TDoc &doc)
{
    std::unique_ptr<TOperation> done = EndOperationLevel(doc);
    const bool recorded = done && done->Count() > 0;
    // The update runs before the commit, while the operation is still at hand.
    if (recorded && doc.Window()) {
        UpdateAfterEdit(doc);
        CommitOperation(doc, std::move(done));
    }
    doc.EndGuardedEdit();
    return recorded;
}
