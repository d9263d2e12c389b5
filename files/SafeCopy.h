#pragma once
// The safe copy: a copy of a modified document in the safe-copy folder, written now and
// then by the main window's timer and removed by the next successful Save or when the
// document is freed. The document keeps the copy locked while it exists, so another run
// can tell a copy left by a crash (nobody holds its lock) from one still in use.
#include "platform/StringTypes.h"

class TDoc;

// Writes the safe copy when the document changed since the last one.
void AutoSave(TDoc &doc);
// Deletes the safe copy after the document was saved.
void DropSafeCopy(TDoc &doc);
// A document reopened from a found copy takes that file as its own safe copy: locked
// from now on, replaced by its next copy and removed with it. The document counts as
// modified until it is saved. False when another run took the file meanwhile.
bool AdoptSafeCopy(TDoc &doc, const WideString &path);
// Nobody holds the copy's lock: the run that wrote it has ended.
bool IsSafeCopyInUse(const WideString &path);
