#pragma once
// The field commands of the insert band: a page-number or page-count field at the caret,
// updating the fields of the selection or of the whole text, and the dialogs that insert
// a field, a hyperlink or a table of contents.
#include "app/core/CommandIds.h"

class TDoc;

bool FieldCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteFieldCommand(TDoc &doc, TCommandId id);
