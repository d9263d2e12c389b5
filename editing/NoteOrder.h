#pragma once
// Footnote and endnote texts stand in the order of their references: after an
// edit that may have changed that order, the note texts are moved back into it.
// Note numbers are automatic, so this also renumbers them.
class TDoc;

void ReorderNotes(TDoc &doc);
