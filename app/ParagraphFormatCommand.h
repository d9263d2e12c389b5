#pragma once
// Format > Paragraph: the Paragraph Format dialog on the common format of the selected
// paragraphs, what changed applied as one operation; while the Format Brush is on the
// dialog edits the brush's paragraph format instead.
#include "app/CommandIds.h"

class TDoc;

// False for an id it does not run.
bool ExecuteParagraphFormatCommand(TDoc &doc, TCommandId id);
bool ParagraphFormatCommandCarried(TCommandId id);
