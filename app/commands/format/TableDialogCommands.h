#pragma once
// The table commands that ask through their dialogs before they run: Insert Table (which
// converts selected text), Table Properties, Insert Cells, and the template of new tables
// that Insert Table's "Default Properties" edits and restores.
#include "app/core/CommandIds.h"

#include <string>
#include <vector>

class TDoc;

bool TableDialogCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteTableDialogCommand(TDoc &doc, TCommandId id);
// The selected part of each selected paragraph (the caret's paragraph without a selection).
std::vector<std::u16string> SelectedParagraphTexts(const TDoc &doc);
