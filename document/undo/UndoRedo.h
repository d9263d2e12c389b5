#pragma once
// The common sequence of every change of a document: open an operation, record the
// change as sub-operations, close the level, run the post-edit update (PostEditUpdate.h)
// and commit the operation to the undo history; and undo and redo of history entries.
// The dispatcher (OperationDispatcher.h) drives it for the numbered operations; readers,
// the clipboard and find and replace call it directly.
#include "document/TPostActions.h"
#include "document/undo/TOperation.h"

#include <memory>

class TDoc;

// Ends a running flash effect, opens an operation with the next id and the selection
// and caret, and makes it the current level.
TOperation &BeginOperation(TDoc &doc, TOperationName name);
// A level that records nothing; its deferred work goes to the second post-actions record.
void BeginNilLevel(TDoc &doc);
// Appends to the current operation; frees the record when the level is nil or none.
void AddSubOperation(TDoc &doc, std::unique_ptr<TSubOperation> item);
// The record's first run, then AddSubOperation.
void RunSubOperation(std::unique_ptr<TSubOperation> item);
// Closes the current level and hands its operation back (nullptr for a nil level).
std::unique_ptr<TOperation> EndOperationLevel(TDoc &doc);
// Puts a closed operation on the history; an operation without records is dropped and
// the document's modified state is left as it was.
void CommitOperation(TDoc &doc, std::unique_ptr<TOperation> operation);

// One undo step (with update false: no post-edit update and no modified state, for
// previews taken back at once) and one redo step.
void Undo(TDoc &doc, bool update);
void Redo(TDoc &doc);
void UndoAll(TDoc &doc);
void RedoAll(TDoc &doc);
void DiscardUndoEntries(TDoc &doc);
void DiscardRedoEntries(TDoc &doc);

// The deferred-work record to use now: the first, or the second inside a nil level.
TPostActions &CurrentPostActions(TDoc &doc);
// The update restores the selection and caret as they are now.
void SaveSelectionForUpdate(TDoc &doc);
// Records the page from which pagination must start again after the edit of par
// (-1: the whole document) and asks for a full repaint.
void NoteChangedPar(TDoc &doc, int32_t par);
// Breaks par into lines again and decides how much layout to redo (layout's part).
void ReflowParagraph(TDoc &doc, int32_t par);
void ClearTableCaches(TDoc &doc);
