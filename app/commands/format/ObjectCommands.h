#pragma once
// The executor of the object band: picture commands, the similar-formatting commands,
// the section-break commands, then the table commands.
#include "app/core/CommandIds.h"

bool ObjectCommandCarried(TCommandId id);
bool ExecuteObjectCommand(TCommandId id);
