/*
 * Pins the conversion between twips and layout units, with rounding, for each kind of scale.
 * Without screen scale a twip is 16 units; at screen scale the zoom percentage is the factor
 * instead. Negative values are mirrored around 1 and not around 0, which the expected numbers
 * below depend on.
 */
#include "foundation/LayoutUnits.h"

#include <gtest/gtest.h>

namespace {

LayoutScale AtScreenScale(int32_t zoomInEffect, int32_t zoomSetting)
{
    return {true, zoomInEffect, zoomSetting};
}

// A negative value t becomes 1 - (1 - t) x 16, so -1 gives 1 - 32 = -31 and -2 gives -47. On the
// way back halves round up: 24 units are 1.5 twips and give 2, 23 give 1, and 7 give 0.
TEST(LayoutUnits, SixteenthsOfATwipWithoutADocument)
{
    const LayoutScale none;
    struct Case
    {
        int32_t twips, units;
    };
    for (Case c : {Case{0, 0}, Case{1, 16}, Case{100, 1600}, Case{-1, -31}, Case{-2, -47}})
        EXPECT_EQ(TwipsToLayoutUnits(c.twips, none), c.units) << c.twips;
    for (Case c : {Case{2, 24}, Case{1, 23}, Case{1, 8}, Case{0, 7}, Case{-1, -31}, Case{-2, -47},
                   Case{-1, -24}}) {
        EXPECT_EQ(LayoutUnitsToTwipsPlain(c.units), c.twips) << c.units;
        EXPECT_EQ(LayoutUnitsToTwips(c.units, none), c.twips) << c.units;
    }
}

TEST(LayoutUnits, ZoomedTwipsAtScreenScale)
{
    LayoutScale doc = AtScreenScale(150, 150);
    EXPECT_EQ(TwipsToLayoutUnits(10, doc), 15);
    EXPECT_EQ(LayoutUnitsToTwips(15, doc), 10);
    EXPECT_EQ(TwipsToLayoutUnits(-10, doc), -16); // 1 - 11 x 1.5 rounded
    EXPECT_EQ(LayoutUnitsToTwips(-16, doc), -10);
    EXPECT_EQ(TwipsToLayoutUnits(1, AtScreenScale(50, 50)), 1); // 0.5 rounds up
    EXPECT_EQ(TwipsToLayoutUnits(1, AtScreenScale(49, 49)), 0);
}

TEST(LayoutUnits, AtZoomFormsUseTheZoomSetting)
{
    // The two zooms differ so that each form shows which one it uses: 10 x 2 = 20 with the zoom in
    // effect, 10 x 1.5 = 15 with the setting.
    LayoutScale doc = AtScreenScale(200, 150);
    EXPECT_EQ(TwipsToLayoutUnits(10, doc), 20);
    EXPECT_EQ(TwipsToLayoutUnitsAtZoom(10, doc), 15);
    EXPECT_EQ(LayoutUnitsToTwips(20, doc), 10);
    EXPECT_EQ(LayoutUnitsToTwipsAtZoom(15, doc), 10);

    doc.atScreenScale = false; // zooms play no part then
    EXPECT_EQ(TwipsToLayoutUnitsAtZoom(10, doc), 160);
    EXPECT_EQ(LayoutUnitsToTwipsAtZoom(160, doc), 10);
}

// Holds for zooms from 100 up, where each twip has a unit of its own. Below that, twips can share
// one: at 49 both 0 and 1 become 0.
TEST(LayoutUnits, TwipsSurviveTheRoundTripOnBothSides)
{
    LayoutScale scales[] = {LayoutScale{},           AtScreenScale(100, 100),
                            AtScreenScale(101, 101), AtScreenScale(150, 150),
                            AtScreenScale(333, 333), AtScreenScale(500, 500)};
    for (const LayoutScale &scale : scales) {
        for (int32_t twips = -3000; twips <= 3000; ++twips) {
            // ASSERT ends the test at the first mismatch and so avoids thousands of messages.
            ASSERT_EQ(LayoutUnitsToTwips(TwipsToLayoutUnits(twips, scale), scale), twips)
                << "zoom " << scale.zoomInEffect << " screen scale " << scale.atScreenScale;
        }
    }
}

// Covers zero and a negative zoom, one in each field. Zero would otherwise be a divisor on the way
// back to twips.
TEST(LayoutUnits, ZoomBelowOnePercentCountsAsHundred)
{
    LayoutScale doc = AtScreenScale(0, -5);
    EXPECT_EQ(TwipsToLayoutUnits(10, doc), 10);
    EXPECT_EQ(LayoutUnitsToTwips(10, doc), 10);
    EXPECT_EQ(LayoutUnitsToTwipsAtZoom(10, doc), 10);
}

} // namespace
