#pragma once
// The checked states of the commands whose state no band of its own reports: the target
// document's read-only flag, the AutoCorrect menu options and hidden white space.
// 0 unchecked, 1 checked; -1 for other ids.
#include "app/core/CommandIds.h"

int CommandStateRow(TCommandId id);
