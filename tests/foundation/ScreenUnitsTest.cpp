/*
 * Checks the conversions between twips, pixels and half-point font heights against worked numbers.
 * The resolution is program-wide state set through SetScreenDpi, so a conversion depends on the
 * last accepted value; the fixture puts 96 back before and after each test so that no test
 * inherits another's setting.
 */
#include "foundation/ScreenUnits.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

class ScreenUnits : public ::testing::Test
{
protected:
    void SetUp() override { SetScreenDpi(96); }
    void TearDown() override { SetScreenDpi(96); }
};

TEST_F(ScreenUnits, TwipsToPixelsRoundsHalfUp)
{
    struct Case
    {
        int32_t dpi, twips, pixels;
    };
    // The product with the resolution is divided by 1440 and goes up when the remainder is above
    // 719: 8 × 96 = 768 gives 1, 7 × 96 = 672 gives 0. At -8 the result is 0, not -1.
    for (const Case c : {Case{96, 1440, 96}, Case{96, 15, 1}, Case{96, 7, 0}, Case{96, 8, 1},
                         Case{96, 0, 0}, Case{96, -15, -1}, Case{96, -8, 0}, Case{120, 12, 1},
                         Case{144, 5, 1}, Case{96, INT32_MAX, 143165576}}) {
        SetScreenDpi(c.dpi);
        EXPECT_EQ(TwipsToPixels(c.twips), c.pixels) << c.twips << " at " << c.dpi;
    }
}

TEST_F(ScreenUnits, ZoomedTwipsAndPixelsToTwips)
{
    EXPECT_EQ(TwipsToPixelsAtZoom(1440, 100), 96);
    EXPECT_EQ(TwipsToPixelsAtZoom(1440, 150), 144);
    EXPECT_EQ(TwipsToPixelsAtZoom(8, 100), 1);                  // 76800 above 71999
    EXPECT_EQ(TwipsToPixelsAtZoom(7, 100), 0);                  // 67200
    EXPECT_EQ(TwipsToPixelsAtZoom(INT32_MAX, 2000), INT32_MAX); // clamped, not wrapped
    EXPECT_EQ(PixelsToTwips(96), 1440);
    EXPECT_EQ(PixelsToTwips(1), 15);
    SetScreenDpi(0); // refused
    EXPECT_EQ(ScreenDpi(), 96);
}

TEST_F(ScreenUnits, HalfPointsToNegativeFontHeights)
{
    // 24 half-points are 12 points: 24 × 96 / 144 = 16, negated.
    EXPECT_EQ(HalfPointsToFontHeight(24), -16);
    EXPECT_EQ(HalfPointsToFontHeight(22), -15); // 14.67: remainder 96 above 71
    EXPECT_EQ(HalfPointsToFontHeight(21), -14); // 14: remainder 0
    EXPECT_EQ(HalfPointsToFontHeight(0), 0);
    SetScreenDpi(120);
    EXPECT_EQ(HalfPointsToFontHeight(24), -20);
    SetScreenDpi(600);
    EXPECT_EQ(HalfPointsToFontHeight(INT32_MAX), INT32_MIN); // clamped, not wrapped
}

} // namespace
