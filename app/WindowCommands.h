#pragma once
// The executor of the window band (90000-92999) for the commands the program has so far:
// activating open document number 1 to 9, the numbered items of the Window menu's list.
#include "app/CommandIds.h"

void ExecuteWindowCommand(TCommandId id);
