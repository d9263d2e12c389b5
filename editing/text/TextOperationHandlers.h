#pragma once
// Registers the dispatcher handlers of the text operations: ocInsertTextAtCaret and ocTypeText
// (inserting and typing), ocDeleteText and ocReplaceRangeWithText (deleting and replacing),
// ocJoinParagraphs to ocMoveParagraphs (joining, splitting, sorting and moving paragraphs),
// ocClearSelectionBeforeTyping (clearing a multi-range selection before typing), ocInsertField
// and ocRemoveFields (inserting and removing fields, with which typing marks the ranges it
// repeats at) and ocInsertFieldOfKind and ocUpdateFields (inserting a field of a type,
// updating field results).
void RegisterTextOperations();
