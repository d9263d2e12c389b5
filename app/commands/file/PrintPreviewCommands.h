#pragma once
// Print Preview and Close Print Preview: the target document's preview switched on or off,
// header or footer editing left first; the command's checked state is the preview.
#include "app/core/CommandIds.h"

bool PrintPreviewCommandCarried(TCommandId id);
bool ExecutePrintPreviewCommand(TCommandId id);
// 1 while the target document is in print preview; -1 for other commands.
int PrintPreviewCommandState(TCommandId id);
