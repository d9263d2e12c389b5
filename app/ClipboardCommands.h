#pragma once
// The clipboard commands of the Edit menu: Copy, Cut, the paste commands, Duplicate
// selection and emptying the clipboard history. Each returns false for an id it does not
// run.
#include "app/CommandIds.h"

class TDoc;

bool ClipboardCommandCarried(TCommandId id);
bool ExecuteClipboardCommand(TDoc &doc, TCommandId id);
