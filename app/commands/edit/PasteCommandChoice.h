#pragma once
// Which paste the "Paste" item of a menu stands for now, and the caption it then shows:
// over a table, with cells on the clipboard, it pastes them as rows, columns or cells.
#include "app/core/CommandIds.h"

#include <QString>

// kCmdPaste, or the table paste the clipboard's cells and the caret call for.
TCommandId ChoosePasteCommand();
// The caption of an edit command in context menus.
QString EditCommandMenuCaption(TCommandId id);
