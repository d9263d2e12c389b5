#pragma once
// How many bytes the program has taken from the heap and not given back: every
// allocation of the process counts, whichever library made it.
//
// Reading the total walks the allocator's free lists: on the fragmented heap a long document
// leaves behind, one reading costs milliseconds, while painting asks once per paragraph and
// the idle timers many times a second. So the answer is a kept reading, taken again only once
// it is a second old and at least a hundred times as old as that reading took: the limits
// the total is compared with are far coarser than a second's growth.
#include <cstdint>

namespace platform {

int64_t HeapBytesInUse();

// Takes a reading now, for the answers that follow.
void RefreshHeapBytesInUse();

} // namespace platform
