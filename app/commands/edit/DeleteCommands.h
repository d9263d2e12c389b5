#pragma once
// The edit commands that delete at the caret: Delete, Backspace, the previous or next word
// and the laid-out line of the caret, whole or up to its start or end. Each returns false
// for an id it does not run.
#include "app/core/CommandIds.h"

class TDoc;

bool ExecuteDeleteCommand(TDoc &doc, TCommandId id);
