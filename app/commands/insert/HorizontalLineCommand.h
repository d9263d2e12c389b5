#pragma once
// Insert horizontal line (3590): the default line, edited in the Horizontal Line dialog
// unless the option says to skip it, pasted at the caret as RTF. Horizontal line format
// (15110): the selected lines take the properties edited on the first one.
#include "app/core/CommandIds.h"
#include "document/shapes/SelectedPictures.h"

class TDoc;

bool HorizontalLineCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteHorizontalLineCommand(TDoc &doc, TCommandId id);
