/*
 * Compares the heap total with the pool limit, or answers from this thread's held reading.
 */
#include "foundation/ProgramMemory.h"

#include "platform/HeapUsage.h"

namespace {

thread_local int32_t heldReadings = 0;
thread_local bool heldAboveLimit = false;

} // namespace

int64_t ProgramAllocatedBytes()
{
    return platform::HeapBytesInUse();
}

bool IsAbovePoolMemoryLimit()
{
    if (heldReadings > 0)
        return heldAboveLimit;
    return ProgramAllocatedBytes() > kPoolMemoryLimit;
}

void PoolLimitReadingHold::Begin()
{
    // A repeated Begin must not count twice, because the destructor takes off only one.
    if (begun_)
        return;
    if (heldReadings == 0)
        heldAboveLimit = ProgramAllocatedBytes() > kPoolMemoryLimit;
    ++heldReadings;
    begun_ = true;
}

PoolLimitReadingHold::~PoolLimitReadingHold()
{
    if (begun_)
        --heldReadings;
}
