#pragma once
// A heap block that lifts the program's allocated total just past the pool limit while it
// lives. Its pages are never touched, so the system lends it no memory. The kept reading of
// the total is taken anew on both ends, as it would be a second later.
#include "foundation/ProgramMemory.h"
#include "platform/HeapUsage.h"

#include <cstdlib>

class MemoryBallast
{
public:
    MemoryBallast() : block_(std::malloc(static_cast<size_t>(kPoolMemoryLimit) + 1))
    {
        platform::RefreshHeapBytesInUse();
    }
    ~MemoryBallast()
    {
        std::free(block_);
        platform::RefreshHeapBytesInUse();
    }
    MemoryBallast(const MemoryBallast &) = delete;
    MemoryBallast &operator=(const MemoryBallast &) = delete;

private:
    // volatile: the allocation must not be optimised away as unused.
    void *volatile block_;
};
