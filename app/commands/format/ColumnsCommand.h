#pragma once
// Format > Columns... (15600): the Columns dialog on the target document.
#include "app/core/CommandIds.h"

class TDoc;

bool ColumnsCommandCarried(TCommandId id);
bool ExecuteColumnsCommand(TDoc &doc);
