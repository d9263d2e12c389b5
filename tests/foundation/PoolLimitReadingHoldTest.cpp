#include "foundation/ProgramMemory.h"
#include "tests/support/MemoryBallast.h"

#include <gtest/gtest.h>

#include <memory>

// A hold must keep the answer of its first reading, through nested holds, and let the
// live total answer again once the last begun hold ends; a hold never begun changes nothing.
TEST(PoolLimitReadingHold, AnswersFromTheFirstReadingUntilTheLastHoldEnds)
{
    auto outer = std::make_unique<PoolLimitReadingHold>();
    outer->Begin();
    ASSERT_FALSE(IsAbovePoolMemoryLimit());

    auto ballast = std::make_unique<MemoryBallast>();
    EXPECT_FALSE(IsAbovePoolMemoryLimit());
    auto inner = std::make_unique<PoolLimitReadingHold>();
    inner->Begin();
    PoolLimitReadingHold neverBegun;
    outer.reset();
    EXPECT_FALSE(IsAbovePoolMemoryLimit());
    inner.reset();
    EXPECT_TRUE(IsAbovePoolMemoryLimit());

    PoolLimitReadingHold heldAbove;
    heldAbove.Begin();
    ballast.reset();
    EXPECT_TRUE(IsAbovePoolMemoryLimit());
}
