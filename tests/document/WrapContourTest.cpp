// Tight wrap outlines traced from pictures.
#include "document/shapes/WrapContour.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Draws black ink on a square image, over opaque white or fully transparent paper. The pen is off
// so that no outline widens the shape beyond the ink rectangle.
QImage Picture(int side, const QRect &ink, bool ellipse, bool transparentPaper = false)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(transparentPaper ? Qt::transparent : Qt::white);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // An empty rectangle with ellipse false draws nothing, which is how the blank picture is made.
    if (ellipse)
        painter.drawEllipse(ink);
    else if (!ink.isEmpty())
        painter.drawRect(ink);
    return image;
}

TEST(WrapContourTest, TheOutlineHugsTheInk)
{
    struct Case
    {
        const char *name;
        QImage image;
        // Where every point must lie (0..21600 units), and whether it is the square.
        int32_t low, high;
        bool square;
    };
    // The bounds leave slack around the ink. Ink from pixel 50 to 150 of 200 spans 5400 to 16200
    // units, so 4000 to 17600 allows about 13 pixels on each side.
    const Case cases[] = {
        {"a blank picture gives the default square", Picture(100, {}, false), 0, 21600, true},
        {"a picture all ink keeps its edges", Picture(100, {0, 0, 100, 100}, false), 0, 21600,
         false},
        {"a disc in the middle", Picture(200, {50, 50, 100, 100}, true), 4000, 17600, false},
        {"transparent paper counts as background", Picture(200, {50, 50, 100, 100}, true, true),
         4000, 17600, false},
        {"a large picture is traced at a smaller size", Picture(1200, {300, 300, 600, 600}, false),
         4000, 17600, false},
    };
    for (const Case &c : cases) {
        const std::vector<WrapPoint> polygon = TraceWrapContour(c.image);
        // The all-ink picture reaches the same 0 and 21600 limits as the default square, so only
        // this comparison tells a traced outline from the fallback.
        EXPECT_EQ(polygon == DefaultWrapSquare(), c.square) << c.name;
        EXPECT_GE(polygon.size(), 3u) << c.name;
        for (const auto &[x, y] : polygon) {
            EXPECT_TRUE(x >= c.low && x <= c.high && y >= c.low && y <= c.high)
                << c.name << ": (" << x << ", " << y << ")";
        }
    }
}

TEST(WrapContourTest, ADiscNeedsMoreThanFourPointsAndFewerThanItsPixels)
{
    // A circle 120 pixels across has a rim of roughly 377 pixels, so staying below 100 points
    // requires the traced rim to be simplified.
    const std::vector<WrapPoint> polygon = TraceWrapContour(Picture(200, {40, 40, 120, 120}, true));
    EXPECT_GT(polygon.size(), 6u);
    EXPECT_LT(polygon.size(), 100u);
}

} // namespace
