#pragma once
// The memory of the machine the program runs on: what the budgets of reading a file are
// scaled to, so that a larger machine opens larger files.
#include <cstdint>

namespace platform {

// The installed memory in bytes, or the limit the process runs under when that is lower
// (a container's memory limit, an address-space limit).
uint64_t PhysicalMemoryBytes();

} // namespace platform
