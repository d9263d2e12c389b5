#pragma once
// The edit commands that type or delete at the caret: paragraph end, line break and tab
// (3000, 3001, 3003), Delete (3200) and Backspace (3220). Each returns false for an id
// it does not run.
#include "app/CommandIds.h"

class TDoc;

bool ExecuteTypingCommand(TDoc &doc, TCommandId id);
