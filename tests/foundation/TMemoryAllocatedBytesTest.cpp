/*
 * Checks that the global byte count of TMemory follows capacity and not size, through growth,
 * clearing, attaching, freeing and destruction. Only differences from the starting value are
 * compared, because other buffers may be alive.
 */
#include "foundation/TMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(TMemoryAllocatedBytes, FollowsEveryBufferCapacity)
{
    int64_t before = TMemory::AllocatedBytes();
    {
        TMemory m;
        m.SetSize(1);
        EXPECT_EQ(TMemory::AllocatedBytes(), before + 64);
        m.SetSize(100);
        EXPECT_EQ(TMemory::AllocatedBytes(), before + 128);
        m.ClearKeepingCapacity();
        EXPECT_EQ(TMemory::AllocatedBytes(), before + 128);
        // Attaching releases the 128 bytes held so far and counts the 10 new ones as they are,
        // without rounding up to 64.
        m.Attach(std::malloc(10), 10);
        EXPECT_EQ(TMemory::AllocatedBytes(), before + 10);
        TMemory other;
        other.SetSize(1);
        other.SetSize(0);
        EXPECT_EQ(TMemory::AllocatedBytes(), before + 10);
    }
    EXPECT_EQ(TMemory::AllocatedBytes(), before);
}

} // namespace
