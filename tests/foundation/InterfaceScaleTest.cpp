/*
 * Checks the scaling of a length by the interface percentage, limited by a cap where one is given;
 * a cap of 0 means none.
 */
#include "foundation/InterfaceScale.h"

#include <gtest/gtest.h>

namespace {

class InterfaceScale : public ::testing::Test
{
protected:
    // The percentage is shared state, so it goes back to 100 after each test.
    void TearDown() override { SetInterfaceScalePercent(100); }

    static int32_t Scaled(int32_t value, int32_t cap)
    {
        ScaleByUIPercent(value, cap);
        return value;
    }
};

// Results round to the nearest whole number: at 150% with cap 120, -12 becomes -14.4 and so -14.
TEST_F(InterfaceScale, ScaleByUIPercentWithAndWithoutCap)
{
    struct Case
    {
        int32_t percent, value, cap, expected;
    };
    for (Case c : {
             Case{150, -12, 120, -14}, // menu font height
             Case{150, -12, 0, -18},   // caption font height
             Case{150, 20, 125, 25},   // menu height
             Case{150, 17, 0, 26},     // 25.5 rounds away from zero
             Case{110, 20, 120, 22},   // below the cap: the scale itself
             Case{120, 20, 120, 24},
             Case{125, 20, 120, 24},
             Case{100, -12, 120, -12},
             Case{100, 17, 0, 17},
         }) {
        SetInterfaceScalePercent(c.percent);
        EXPECT_EQ(Scaled(c.value, c.cap), c.expected)
            << c.value << " at " << c.percent << "% cap " << c.cap;
    }
}

} // namespace
