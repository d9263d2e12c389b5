#pragma once
// The drop-cap commands: Insert drop cap (3595) with the Drop Cap dialog on the program's
// default drop cap, Drop cap format (15130) on the selected drop caps, and Remove drop cap
// (15132).
#include "app/core/CommandIds.h"

class TDoc;

bool DropCapCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteDropCapCommand(TDoc &doc, TCommandId id);
