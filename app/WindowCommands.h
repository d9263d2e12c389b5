#pragma once
// The executor of the window band (90000-92999) for the commands the program has so far:
// cascading and tiling the document windows and activating an open document from the
// window list, the numbered items of the Window menu.
#include "app/CommandIds.h"

// False for an id it does not run.
bool ExecuteWindowCommand(TCommandId id);
// Whether the executor runs the id; the rest of the band answers "not available".
bool WindowCommandCarried(TCommandId id);
