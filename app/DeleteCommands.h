#pragma once
// The edit commands that delete at the caret: Delete (3200), Backspace (3220), the
// previous or next word (3240, 3260) and the laid-out line of the caret, whole or up to
// its start or end (3280-3320). Each returns false for an id it does not run.
#include "app/CommandIds.h"

class TDoc;

bool ExecuteDeleteCommand(TDoc &doc, TCommandId id);
