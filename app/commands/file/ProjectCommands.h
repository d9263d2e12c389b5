#pragma once
// The document project commands of the File menu: a new project, opening one, saving it
// (with every unsaved document), saving it under another name, and closing it with or
// without its documents.
#include "app/core/CommandIds.h"

bool ProjectCommandCarried(TCommandId id);
bool ExecuteProjectCommand(TCommandId id);
// After closing documents: with a project open and no document left, asks whether to
// close the project too.
void OfferProjectClose();
