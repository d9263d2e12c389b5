#pragma once
// The document state flags that the undo records, the undo history and the operation
// dispatcher set and test (DocStateFlags.h names those of the document object).
#include "document/DocStateFlags.h"

enum : TStateFlag
{
    sfHeaderFooterChanged = 28, // an edit changed the header/footer story
    sfPaginatingAfterEdit = 31,
    sfNoChangedPars = 33,        // edits note no paragraph for pagination
    sfUnread34 = 34,             // set by the post-edit update; nothing reads it
    sfKeepTypingFormat = 35,     // the caret is rebuilt after the operation
    sfKeepCommonCharFormat = 36, // the selection's common character format survives the update
    sfUnread38 = 38,             // pushed on while the post-edit update runs; nothing reads it
    sfNoCaretScrolling = sfPlacingCaret, // 39: the update does not scroll to the caret
    sfTypingScroll = 40,                 // the update scrolls the caret in typing mode
    sfUndoing = 42,
    sfUndoRedoRunning = 43,
    sfFollowingLink = 44, // undo or redo of a linked operation in its other document
    sfOvertypeMultiSelection = 48,
    sfChangedSinceAutoSave = 75,
    sfKeepFieldResults = 92,
    sfSelectionListsValid = 94,
    sfIndexEntriesValid = 95,
    sfFieldEndsInside = 96, // field lookups count a field's end position as inside
    sfOperationRecorded = 108,
    sfNoPaintAfterEdit = 109,
    sfUserEdit = 110,
    sfPerformingOperation = 111,
    sfUpdatingAfterEdit = 112,
    sfKeepCaretOnScroll = 113,
    sfScrollCaretTwoHeights = 114, // the update shows two caret heights around the caret, once
    sfChangedInOperation = 115,
    sfMessageShown = 117,
    sfResetRulers = 118,
    sfUnread120 = 120, // on in operations (not case changes) and printing; nothing reads it
    sfRevoveZeduPaste = 122,
    sfUnread130 = 130,   // cleared as operations start and the selection changes; nothing reads it
    sfNeverSet131 = 131, // when on, sfUnread130 is not cleared; nothing sets it
    sfNoEditPositions = 137,
    sfDeleting = 140,
    sfUnread162 = 162, // set when the post-edit update ends; nothing reads it
    sfCollapsedRangesStale = 164,
    sfUnread168 = 168, // cleared when the post-edit update starts; nothing sets or reads it
    sfPasting = 169,
};
