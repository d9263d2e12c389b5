#pragma once
// A heap block that lifts the program's allocated total just past the pool limit while it
// lives. Its pages are never touched, so the system lends it no memory.
#include "foundation/ProgramMemory.h"

#include <cstdlib>

class MemoryBallast
{
public:
    MemoryBallast() : block_(std::malloc(static_cast<size_t>(kPoolMemoryLimit) + 1)) {}
    ~MemoryBallast() { std::free(block_); }
    MemoryBallast(const MemoryBallast &) = delete;
    MemoryBallast &operator=(const MemoryBallast &) = delete;

private:
    // volatile: the allocation must not be optimised away as unused.
    void *volatile block_;
};
