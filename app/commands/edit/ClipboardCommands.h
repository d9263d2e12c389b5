#pragma once
// The clipboard commands of the Edit menu: Copy, Cut, the paste commands, Duplicate
// selection and emptying the clipboard history. Each returns false for an id it does not
// run.
#include "app/core/CommandIds.h"

class TDoc;

bool ClipboardCommandCarried(TCommandId id);
bool ExecuteClipboardCommand(TDoc &doc, TCommandId id);
// What a cut removes once its copy is taken: whole cells for a table selection of whole
// columns or more, else the selection; the deletion makes no sound of its own.
void DeleteCutSelection(TDoc &doc);
