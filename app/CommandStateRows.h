#pragma once
// The checked states of the commands whose state no band of its own reports: the target
// document's read-only flag and print preview, the spelling and AutoCorrect menu options,
// hidden white space, the Format Brush mode, and the paragraph format toggles (alignment,
// line spacing, keep and break options, list kinds) read from the selection or, in the
// Format Brush mode, from the brush. 0 unchecked, 1 checked, 2 mixed; -1 for other ids.
#include "app/CommandIds.h"

int CommandStateRow(TCommandId id);
