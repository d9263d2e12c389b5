#pragma once
// The safe copy: an RTF copy of a modified document in the temporary folder, written
// now and then by the main window's timer and removed by the next successful Save.
class TDoc;

// Writes the safe copy when the document changed since the last one.
void AutoSave(TDoc &doc);
// Deletes the safe copy after the document was saved.
void DropSafeCopy(TDoc &doc);
