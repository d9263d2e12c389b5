#pragma once
// The document state flags that the undo records, the undo history and the operation
// dispatcher set and test (DocStateFlags.h names those of the document object).
#include "document/DocStateFlags.h"

enum : TStateFlag
{
    sfHeaderFooterChanged = 28, // an edit changed the header/footer story
    sfPaginatingAfterEdit = 31,
    sfNoChangedPars = 33, // edits note no paragraph for pagination
    sfAfterEditUpdate34 = 34,
    sfKeepTypingFormat = 35,     // the caret is rebuilt after the operation
    sfKeepCommonCharFormat = 36, // the selection's common character format survives the update
    sfAfterEditUpdate38 = 38,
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
    sfScrollCaretMode4 = 114,
    sfChangedInOperation = 115,
    sfMessageShown = 117,
    sfResetRulers = 118,
    sfOperation120 = 120,
    sfRevoveZeduPaste = 122,
    sfStructureChanged = sfDerivedStale126,
    sfOperation130 = 130,
    sfKeep130 = 131,
    sfNoEditPositions = 137,
    sfDeleting = 140,
    sfAfterEdit162 = 162,
    sfCollapsedRangesStale = 164,
    sfAfterEdit168 = 168,
    sfPasting = 169,
};
