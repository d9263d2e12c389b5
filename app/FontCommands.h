#pragma once
// The executor of the font band (12000-14999) for the commands the program has so far:
// the Bold, Italic and Underline toggles on the command target document's selection.
#include "app/CommandIds.h"

// False for an id it does not run.
bool ExecuteFontCommand(TCommandId id);
// Whether the executor runs the id; the rest of the band answers "not available".
bool FontCommandCarried(TCommandId id);
