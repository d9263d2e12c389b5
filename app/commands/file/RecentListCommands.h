#pragma once
// The commands of the file band that tidy the recent lists: dropping the entries whose
// file or folder is gone, or emptying a list (the clipboard history among them).
#include "app/core/CommandIds.h"

bool RecentListCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteRecentListCommand(TCommandId id);
