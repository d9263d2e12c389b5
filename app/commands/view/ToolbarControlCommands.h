#pragma once
// Commands that open a control of the tool band from the keyboard: the zoom, style, font
// and size boxes, and the menu buttons, whose drop-downs are their only action.
#include "app/core/TCommandManager.h"

// The band control a command opens; 0 for a command that opens none.
TCommandId ToolbarControlOf(TCommandId id);
// Whether the command has a control to open now: a menu button always (its drop-down opens
// at the pointer when no toolbar shows it), the zoom box always (the Zoom dialog stands in
// for it), the other boxes when the band shows and one of its toolbars holds them.
bool ToolbarControlCommandCarried(TCommandId id);
// The executor, with the commands that open a band control opening it first; a command
// whose control is on no visible toolbar goes on to the executor, and then to what stands
// in for its control.
TCommandExecutor WithToolbarControls(TCommandExecutor executor);
