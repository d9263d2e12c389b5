#pragma once
// Format > Paragraph, Tabs and Borders & Shading: their dialogs on the common format of the
// selected paragraphs, the result applied as one operation. While the Format Brush is on
// the Paragraph dialog edits the brush's paragraph format instead.
#include "app/core/CommandIds.h"

class TDoc;

// False for an id it does not run.
bool ExecuteParagraphDialogCommand(TDoc &doc, TCommandId id);
bool ParagraphDialogCommandCarried(TCommandId id);
// The Tabs dialog on the selection's stops, the stop of row selected first (none when
// negative or unset); on OK one "format tabs" operation. The parameterised tabs command.
void FormatTabStops(TDoc &doc, int32_t row);
constexpr TCommandId kCmdTabsAtStop = 209100;
