#pragma once
// Commands that open a control of the tool band from the keyboard: the zoom, style, font
// and size boxes and the menu buttons whose menus have no other way in.
#include "app/core/TCommandManager.h"

// The band control a command opens; 0 for a command that opens none.
TCommandId ToolbarControlOf(TCommandId id);
// Whether the command has a control to open now: the band shows and one of its toolbars
// holds the control.
bool ToolbarControlCommandCarried(TCommandId id);
// The executor, with the commands that open a band control opening it first; a command
// whose control is on no visible toolbar goes on to the executor.
TCommandExecutor WithToolbarControls(TCommandExecutor executor);
