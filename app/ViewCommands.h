#pragma once
// The executors of the view band (6000-8999) and of the view commands with a data value
// (206000-208999) for the commands the program has so far: the view modes, the status
// bar, the zoom-factor steps of the wheel and the toolbar, and the zoom step around a
// point.
#include "app/CommandIds.h"

class TCommandManager;

// False for an id it does not run.
bool ExecuteViewCommand(TCommandId id);
void ExecuteViewDataCommand(TCommandId id, void *data);
// Whether the executor runs the id; the rest of the band answers "not available".
bool ViewCommandCarried(TCommandId id);
// The checked state of the view commands: the view mode of the target document and
// whether the status bar shows.
int ViewCommandState(TCommandId id);

// Connects both executors to the manager.
void InstallViewCommands(TCommandManager &manager);
