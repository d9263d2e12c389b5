/*
 * Checks the arithmetic of a split window: dividing a rectangle into two panes and a bar, turning
 * a drag of the bar into a ratio, and dimming part of an image. Everything works on plain
 * rectangles and a QImage, so no window is needed. A ratio counts ten-thousandths of the space
 * left beside the 4-pixel bar. The drag functions take the panes that GetPaneRects made, together
 * with the same layout.
 */
#include "docwindow/splitview/SplitPaneGeometry.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

struct PaneCase
{
    const char *what;
    bool split;
    TSplitLayout layout;
    TSplitPanes expected;
};

bool Same(const TRect &a, const TRect &b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

TEST(SplitPaneGeometry, PanesShareTheWindowLessTheBar)
{
    // Less the bar, 600 by 400 pixels remain: half the height is 200 and a quarter of the width
    // 150. Making the second pane live swaps Live and Inactive, while the bar stays.
    const TRect whole{0, 0, 604, 404};
    const PaneCase cases[] = {
        {"not split", false, {}, {whole, {}, {}}},
        {"above each other, first live",
         true,
         {false, 5000, 0},
         {{0, 0, 604, 200}, {0, 204, 604, 404}, {0, 200, 604, 204}}},
        {"above each other, second live",
         true,
         {false, 5000, 1},
         {{0, 204, 604, 404}, {0, 0, 604, 200}, {0, 200, 604, 204}}},
        {"side by side, a quarter",
         true,
         {true, 2500, 0},
         {{0, 0, 150, 404}, {154, 0, 604, 404}, {150, 0, 154, 404}}},
    };
    for (const PaneCase &c : cases) {
        const TSplitPanes panes = GetPaneRects(whole, c.split, c.layout);
        EXPECT_TRUE(Same(panes.Live, c.expected.Live)) << c.what;
        EXPECT_TRUE(Same(panes.Inactive, c.expected.Inactive)) << c.what;
        EXPECT_TRUE(Same(panes.Bar, c.expected.Bar)) << c.what;
    }
}

TEST(SplitPaneGeometry, TheBarMovesInHalfPercentStepsBetweenAFifthAndFourFifths)
{
    const TSplitLayout layout{false, 5000, 1};
    // The panes share 1000 pixels, so a pixel of drag is worth 10 units of ratio: 3 pixels give
    // 5030, and the nearest multiple of 50 is 5050.
    const TSplitPanes panes = GetPaneRects({0, 0, 600, 1004}, true, layout);
    ASSERT_EQ(panes.Bar.top, 500);
    EXPECT_EQ(RatioForOffset(panes, layout, 0), 5000);
    EXPECT_EQ(RatioForOffset(panes, layout, -500), 2000) << "dragged to the top edge";
    EXPECT_EQ(RatioForOffset(panes, layout, 600), 8000) << "dragged past the bottom edge";
    EXPECT_EQ(RatioForOffset(panes, layout, 3), 5050) << "5030 rounds up";
    EXPECT_EQ(RatioForOffset(panes, layout, 2), 5000) << "5020 rounds down";
    EXPECT_EQ(RatioForOffset(panes, layout, -1), 5000) << "4990 rounds up";
    EXPECT_EQ(BarStartForRatio(panes, layout, 5050), 505);

    // A bar that is off the step ends its drag where it started at the nearest step.
    const TSplitLayout odd{true, 3333, 0};
    const TSplitPanes oddPanes = GetPaneRects({0, 0, 1004, 300}, true, odd);
    EXPECT_EQ(RatioForOffset(oddPanes, odd, 0), 3350);
}

TEST(SplitPaneGeometry, DimmingTakesTenTwelfthsOfEveryChannelInsideTheArea)
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(5, 1, qRgb(120, 60, 11));
    // Fractions are dropped: 255 becomes 212 and 11 becomes 9. The right edge is exclusive, so
    // columns 4 to 7 change.
    DimPixels(image, {4, 0, 8, 4});
    EXPECT_EQ(image.pixel(5, 0), qRgb(212, 212, 212));
    EXPECT_EQ(image.pixel(5, 1), qRgb(100, 50, 9));
    EXPECT_EQ(image.pixel(3, 0), qRgb(255, 255, 255)) << "outside the pane";
}
