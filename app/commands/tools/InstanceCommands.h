#pragma once
// The commands of "Highlight instances of selected text": the option itself, exact
// matching, Enter selecting the marked instances and hover previews. Each toggles an
// "Edit" option bit.
#include "app/core/CommandIds.h"

class TDoc;

bool InstanceCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteInstanceCommand(TDoc &doc, TCommandId id);
// 1 when the command's option is on, 0 when off, -1 for an id it does not carry.
int InstanceCommandState(TCommandId id);
