/*
 * Checks that MulDiv rounds to the nearest integer, keeps the product whole and clamps results
 * that do not fit.
 */
#include "platform/MulDiv.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

TEST(MulDiv, RoundsHalvesAwayFromZero)
{
    struct Case
    {
        int32_t value, numerator, denominator, expected;
    };
    // 5 * 3 / 2 is 7.5 and gives 8; -12 * 120 / 100 is -14.4 and gives -14.
    for (Case c : {Case{5, 3, 2, 8}, Case{-5, 3, 2, -8}, Case{5, -3, 2, -8}, Case{5, 3, -2, -8},
                   Case{-5, -3, -2, -8}, Case{-5, 3, -2, 8}, Case{1, 1, 3, 0}, Case{2, 1, 3, 1},
                   Case{-2, 1, 3, -1}, Case{-12, 120, 100, -14}, Case{-12, 150, 100, -18}}) {
        EXPECT_EQ(platform::MulDiv(c.value, c.numerator, c.denominator), c.expected)
            << c.value << " * " << c.numerator << " / " << c.denominator;
    }
}

TEST(MulDiv, KeepsTheFullProductBeforeDividing)
{
    // The product needs 62 bits, so 32-bit arithmetic would lose it.
    EXPECT_EQ(platform::MulDiv(kMax, kMax, kMax), kMax);
    EXPECT_EQ(platform::MulDiv(100000, 100000, 1000), 10000000);
}

TEST(MulDiv, ClampsOverflowAndZeroDenominator)
{
    EXPECT_EQ(platform::MulDiv(kMax, 2, 1), kMax);
    EXPECT_EQ(platform::MulDiv(kMin, 2, 1), kMin);
    // The exact result, 2147483648, is one more than kMax.
    EXPECT_EQ(platform::MulDiv(kMin, -1, 1), kMax);
    EXPECT_EQ(platform::MulDiv(7, 5, 0), 0);
}

} // namespace
