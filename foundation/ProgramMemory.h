#pragma once
// The program's allocated total, which pools and caches consult before they keep memory
// they no longer need: above the limit they free it instead, so a program that has grown
// very large stops holding spare objects.
#include <cstdint>

inline constexpr int64_t kPoolMemoryLimit = 0x40000000; // 1 GiB

int64_t ProgramAllocatedBytes();
bool IsAbovePoolMemoryLimit();

// While a begun hold lives, IsAbovePoolMemoryLimit answers from the total read when the
// first hold of this thread began. Reading the total walks the allocator's free lists,
// and tearing down a document releases pooled objects by the thousand while its memory
// only shrinks. Holds nest.
class PoolLimitReadingHold
{
public:
    PoolLimitReadingHold() = default;
    PoolLimitReadingHold(const PoolLimitReadingHold &) = delete;
    PoolLimitReadingHold &operator=(const PoolLimitReadingHold &) = delete;
    ~PoolLimitReadingHold();

    void Begin();

private:
    bool begun_ = false;
};
