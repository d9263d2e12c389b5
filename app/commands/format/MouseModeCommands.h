#pragma once
// The mouse mode commands: 700-706 switch the program's mouse mode (choosing the mode
// that is on switches back to the normal one), and the commands the modes run on the
// text the mouse selected: 12500 gives it the highlight colour, 12520 the font colour
// and 15550 the Format Brush's format.
#include "app/core/CommandIds.h"

// Whether the id is one of them.
bool MouseModeCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteMouseModeCommand(TCommandId id);
