#pragma once
// The milliseconds the searches time their slices and message pumps by: the program's
// clock, which tests replace, with its top bit cleared.
#include "platform/Clock.h"

#include <cstdint>

inline int32_t SearchTick()
{
    return static_cast<int32_t>(platform::ProgramClock().NowMs() & 0x7FFFFFFF);
}
