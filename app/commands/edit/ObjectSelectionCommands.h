#pragma once
// The selection commands of the pictures, horizontal lines and drop caps: select them, copy
// the selected pictures alone, delete the selected horizontal lines.
#include "app/core/CommandIds.h"

class TDoc;

bool ObjectSelectionCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteObjectSelectionCommand(TDoc &doc, TCommandId id);
