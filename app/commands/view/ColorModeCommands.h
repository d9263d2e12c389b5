#pragma once
// The colour-mode commands: light, dark or the custom mode chosen outright, or the
// desktop's light or dark preference followed; the choice is applied to the whole
// interface and kept with the settings. Customize opens the Options dialog on its colours.
#include "app/core/CommandIds.h"

bool ColorModeCommandCarried(TCommandId id);
void ExecuteColorModeCommand(TCommandId id);
// 1 for the mode in effect (and for following the system while it is followed).
int ColorModeCommandState(TCommandId id);
