#pragma once
// The date and time commands of the insert band: the Date & Time dialog and its
// insertion (3520), the caret language's default date or time format (3540, 3560), and a
// format of the list by its number (4260 on).
#include "app/core/CommandIds.h"

class TDoc;

bool DateTimeCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteDateTimeCommand(TDoc &doc, TCommandId id);
