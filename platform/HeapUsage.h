#pragma once
// How many bytes the program has taken from the heap and not given back: every
// allocation of the process counts, whichever library made it.
#include <cstdint>

namespace platform {

int64_t HeapBytesInUse();

} // namespace platform
