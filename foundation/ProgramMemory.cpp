#include "foundation/ProgramMemory.h"

#include "platform/HeapUsage.h"

int64_t ProgramAllocatedBytes()
{
    return platform::HeapBytesInUse();
}

bool IsAbovePoolMemoryLimit()
{
    return ProgramAllocatedBytes() > kPoolMemoryLimit;
}
