#pragma once
// The program events that announce commands: a command that ran fires its event after it.
#include "app/core/CommandIds.h"

#include <cstdint>

// The event of a command; 0 when it has none.
int32_t CommandEvent(TCommandId id);
