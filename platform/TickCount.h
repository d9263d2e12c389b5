#pragma once
#include <cstdint>

namespace platform {

// Milliseconds since an arbitrary start, from a monotonic clock; wraps like a 32-bit counter.
uint32_t TickCount();

} // namespace platform
