#pragma once
// The executor of the edit band (3000-5999) for the commands the program has so far:
// characters and breaks, the deletes, the selection units, the paragraph commands,
// undo and redo, the insert/overwrite switch, centring the view and Calculate, on the command
// target document.
#include "app/core/CommandIds.h"

// The edit band's sub-band of commands with data (203000-205999).
constexpr int kEditDataSubBand = 1;

// False for an id it does not run.
bool ExecuteEditCommand(TCommandId id);
// The commands of the edit band's data sub-band.
void ExecuteEditDataCommand(TCommandId id, void *data);
// Whether the executor runs the id; the rest of the band answers "not available".
bool EditCommandCarried(TCommandId id);
