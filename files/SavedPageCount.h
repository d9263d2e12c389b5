#pragma once
// The page count a saved word-format file records in its document properties: the
// document's pages as they are laid out for print when saving, not the count some
// earlier program recorded in the file it was read from.
class TDoc;

// Lays the document out to its end in the print layout and stores the page count in its
// properties. In a draft view the pages are not print pages, and without a layout there
// are none: the stored count is kept.
void RecordLaidOutPageCount(TDoc &doc);
