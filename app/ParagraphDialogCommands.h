#pragma once
// Format > Paragraph, Tabs and Borders & Shading: their dialogs on the common format of the
// selected paragraphs, the result applied as one operation. While the Format Brush is on
// the Paragraph dialog edits the brush's paragraph format instead.
#include "app/CommandIds.h"

class TDoc;

// False for an id it does not run.
bool ExecuteParagraphDialogCommand(TDoc &doc, TCommandId id);
bool ParagraphDialogCommandCarried(TCommandId id);
