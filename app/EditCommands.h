#pragma once
// The executor of the edit band (3000-5999) for the commands the program has so far:
// breaks, tab, Delete and Backspace, and undo and redo, one step or all, on the command
// target document.
#include "app/CommandIds.h"

void ExecuteEditCommand(TCommandId id);
