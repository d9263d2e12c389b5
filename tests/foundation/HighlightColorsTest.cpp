/*
 * Checks the match of a colour to one of 16 highlight entries, numbered from 1, with 0 for the
 * automatic colour. Distance is the sum of the three channel differences, and one entry can be
 * barred from the search.
 */
#include "foundation/colors/HighlightColors.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kYellow = 0x00FFFF;

TEST(HighlightColors, EveryEntryIsItsOwnNearest)
{
    for (int32_t i = 1; i <= 16; ++i) {
        EXPECT_EQ(NearestHighlightColor(HighlightColor(i)), i);
        EXPECT_FALSE(IsNonHighlightColor(HighlightColor(i))) << i;
    }
    EXPECT_EQ(HighlightColor(2), 0xFF0000u); // blue
    EXPECT_EQ(HighlightColor(6), 0x0000FFu); // red
}

TEST(HighlightColors, AutomaticColorHasNoIndex)
{
    EXPECT_EQ(NearestHighlightColor(kAutomaticColor), 0);
    EXPECT_FALSE(IsNonHighlightColor(kAutomaticColor));
}

TEST(HighlightColors, NearestBySumOfChannelDifferences)
{
    // Yellow is 15 + 15 = 30 away.
    EXPECT_EQ(NearestHighlightColor(0x00F0F0), 7); // slightly darker yellow
    EXPECT_TRUE(IsNonHighlightColor(0x00F0F0));
    // Red 0x40 is 64 away from black and 64 away from 0x80, so the lower index is taken.
    EXPECT_EQ(NearestHighlightColor(0x000040), 1); // tie of black and dark red: first wins
    EXPECT_EQ(NearestHighlightColor(0x7F7F7F), 15);
}

TEST(HighlightColors, ExcludedEntryIsPassedOverUnlessItIsTheColor)
{
    EXPECT_EQ(NearestHighlightColor(0x00F0F0, kYellow), 14); // dark yellow comes next
    EXPECT_EQ(NearestHighlightColor(kYellow, kYellow), 7);
    EXPECT_EQ(NearestHighlightColor(0x00F0F0, kNoExcludedColor), 7);
}

} // namespace
