#pragma once
// The spelling commands of the Tools menu that run now: Spellcheck checks the document with
// the spelling dialog; Show next misspelling asks the idle work for the next problem of the
// active document, which opens the spelling menu at it once the background check has found
// it.
#include "app/CommandIds.h"

bool SpellingCommandCarried(TCommandId id);
// False for an id that is not a spelling command.
bool ExecuteSpellingCommand(TCommandId id);
