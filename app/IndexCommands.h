#pragma once
// The index commands of the insert band: a new index entry through the Mark Index Entry
// dialog (5300, 5301) and the index through the Index dialog (5295).
#include "app/CommandIds.h"

class TDoc;

bool IndexCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteIndexCommand(TDoc &doc, TCommandId id);
