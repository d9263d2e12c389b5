#pragma once
// Registers the dispatcher handlers of the text operations: ocInsertTextAtCaret and ocTypeText
// (inserting and typing), 16 and 17 (deleting and replacing), 19 to 22
// (joining, splitting, sorting and moving paragraphs), 83 (clearing a
// multi-range selection before typing), 39 and 42 (inserting and removing
// fields, with which typing marks the ranges it repeats at) and 40 and 41
// (inserting a field of a type, updating field results).
void RegisterTextOperations();
