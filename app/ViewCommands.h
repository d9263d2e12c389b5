#pragma once
// The executors of the view band (6000-8999) and of the view commands with a data value
// (206000-208999) for the commands the program has so far: the zoom-factor steps of the
// wheel and the toolbar, and the zoom step around a point.
#include "app/CommandIds.h"

class TCommandManager;

void ExecuteViewCommand(TCommandId id);
void ExecuteViewDataCommand(TCommandId id, void *data);

// Connects both executors and the document windows' commands to the manager.
void InstallViewCommands(TCommandManager &manager);
