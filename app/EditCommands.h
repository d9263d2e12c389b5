#pragma once
// The executor of the edit band (3000-5999) for the commands the program has so far:
// characters and breaks, the deletes, the selection units, the paragraph commands,
// undo and redo, the insert/overwrite switch, centring the view and Calculate, on the command
// target document.
#include "app/CommandIds.h"

// False for an id it does not run.
bool ExecuteEditCommand(TCommandId id);
// Whether the executor runs the id; the rest of the band answers "not available".
bool EditCommandCarried(TCommandId id);
