/*
 * Checks that the tick count runs in milliseconds, using a short sleep and a wide upper bound for
 * slow machines.
 */
#include "platform/TickCount.h"

#include <gtest/gtest.h>

#include <thread>

TEST(TickCount, AdvancesWithTime)
{
    uint32_t start = platform::TickCount();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Unsigned subtraction stays right if the counter wraps in between.
    uint32_t elapsed = platform::TickCount() - start;
    EXPECT_GE(elapsed, 20u);
    EXPECT_LT(elapsed, 5000u);
}
