#pragma once
// The field commands of the insert band that need no dialog: a page-number or page-count
// field at the caret, and updating the fields of the selection or of the whole text.
#include "app/CommandIds.h"

class TDoc;

bool FieldCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteFieldCommand(TDoc &doc, TCommandId id);
