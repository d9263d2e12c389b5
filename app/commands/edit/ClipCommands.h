#pragma once
// The clip commands: insert, delete, edit, rename and copy the current clip of the clip
// library (the "RecentClip" setting), and its options dialog.
#include "embedded/CommandIds.h"
#include "platform/StringTypes.h"

class TDoc;

bool ClipCommandCarried(TCommandId id);
// Runs a carried clip command; false for another id.
bool ExecuteClipCommand(TDoc *doc, TCommandId id);

// "Insert clip" for a given file instead of the current clip (the Quick Tables menu, the
// clip name completion): the command runs as usual with that file as its clip.
void InsertClipFile(const WideString &path, bool smartSpacingOff = false);

// The enabled rules: a current clip that exists, and a clip highlighted on the shown
// Clip Library page.
bool ClipChosen();
bool ClipHighlightedOnBoard();
