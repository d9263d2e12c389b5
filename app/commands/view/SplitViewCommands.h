#pragma once
// The split view commands: split and close the split, swap the panes, switch to the other
// pane, the orientation and the two split options of the view.
#include "app/core/CommandIds.h"

bool SplitViewCommandCarried(TCommandId id);
bool ExecuteSplitViewCommand(TCommandId id);
// 1 checked, 0 not.
int SplitViewCommandState(TCommandId id);
