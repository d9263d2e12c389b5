#pragma once
// The spelling commands of the Tools menu that run now: Spellcheck checks the document with
// the spelling dialog; Show next misspelling asks the idle work for the next problem of the
// active document, which opens the spelling menu at it once the background check has found
// it; Thesaurus and Hyphenation open their dialogs on the command's document; Overused
// Words opens its window.
#include "app/core/CommandIds.h"

bool SpellingCommandCarried(TCommandId id);
// False for an id that is not a spelling command.
bool ExecuteSpellingCommand(TCommandId id);
// The checked state of Toggle automatic hyphenation; -1 for other ids.
int SpellingCommandState(TCommandId id);
