#pragma once
// The edit commands that type one character or a break: paragraph end, line, page and
// column breaks, tab, the typographic characters and spaces of the symbol menu
// (kCmdInsertParagraphEndMark to kCmdInsert1_4EmSpace), and section breaks. Each returns
// false for an id it does not run.
#include "app/core/CommandIds.h"

class TDoc;

bool ExecuteCharacterCommand(TDoc &doc, TCommandId id);
