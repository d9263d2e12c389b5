#pragma once
// Copy all formatting and Paste all formatting: the paragraph and the font format copied or
// pasted by one command, the paste undone as one step.
#include "app/core/CommandIds.h"

class TDoc;

bool AllFormattingCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteAllFormattingCommand(TDoc &doc, TCommandId id);
