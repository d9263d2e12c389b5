#pragma once
// The insert commands that bring files in or write the selection out: Insert picture
// (3600) and Insert file (3620) through the open dialog, and Save selection as (3680).
#include "app/core/CommandIds.h"

class TDoc;

bool InsertFileCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteInsertFileCommand(TDoc &doc, TCommandId id);
