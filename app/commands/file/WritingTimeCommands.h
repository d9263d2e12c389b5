#pragma once
// The status bar's "Reset writing time" and "Reset all writing times": the writing time and
// speed counters start again, and the per-file statistics that would bring them back go.
#include "app/core/CommandIds.h"

bool WritingTimeCommandCarried(TCommandId id);
bool ExecuteWritingTimeCommand(TCommandId id);
