#pragma once
// Insert > Footnote & Endnote... (5050) and the note options (5074): the Footnote &
// Endnote dialog on the caret's section; its settings go where the dialog's scope says,
// and Insert then inserts the note of the chosen kind.
#include "app/core/CommandIds.h"

class TDoc;

bool NoteDialogCommandCarried(TCommandId id);
bool ExecuteNoteDialogCommand(TDoc &doc, TCommandId id);
