/*
 * Draws focus rectangles and dotted lines on small white images and reads the pixels back. The
 * drawing inverts pixels, so repeating the same call must restore the image, and both tests end by
 * comparing with a fresh white one.
 */
#include "platform/FocusRect.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

QImage White(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

bool Inverted(const QImage &image, int x, int y)
{
    // The mask drops the top byte, which holds no colour in RGB32; inverted white is 0.
    return (image.pixel(x, y) & 0xFFFFFF) == 0;
}

TEST(FocusRect, DottedFrameAlongTheInsideRemovedByASecondDrawing)
{
    QImage image = White(20, 20);
    platform::DrawFocusRect(image, {2, 3, 9, 8}); // 7 x 5: right edge 8, bottom edge 7
    // Every other pixel from the top-left corner, on all four edges.
    EXPECT_TRUE(Inverted(image, 2, 3));
    EXPECT_FALSE(Inverted(image, 3, 3));
    EXPECT_TRUE(Inverted(image, 8, 3));
    EXPECT_TRUE(Inverted(image, 2, 5));
    EXPECT_FALSE(Inverted(image, 2, 4));
    EXPECT_TRUE(Inverted(image, 8, 7));
    EXPECT_FALSE(Inverted(image, 5, 5)); // inside stays
    EXPECT_FALSE(Inverted(image, 9, 3)); // right edge excluded
    // A 7 x 5 frame has 2 * 7 + 2 * 3 = 20 pixels. A corner inverted by two edges would turn white
    // again and lower the count.
    int dots = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            dots += Inverted(image, x, y);
    EXPECT_EQ(dots, 10); // 20 frame pixels, each once

    platform::DrawFocusRect(image, {2, 3, 9, 8});
    EXPECT_EQ(image, White(20, 20));
}

TEST(FocusRect, DottedDragLineAndClippingAtTheImageEdge)
{
    QImage image = White(16, 16);
    platform::InvertDottedVLine(image, 3, 0, 16);
    platform::InvertDottedHLine(image, 20, 0, 16); // below the image: nothing
    // The pattern repeats every 8 pixels: dots at 0, 2 and 4, then a gap until 8.
    const bool expected[8] = {true, false, true, false, true, false, false, false};
    for (int y = 0; y < 16; ++y)
        EXPECT_EQ(Inverted(image, 3, y), expected[y % 8]) << y;
    platform::InvertDottedVLine(image, 3, 0, 16);
    platform::DrawFocusRect(image, {-5, -5, 4, 4});
    platform::DrawFocusRect(image, {-5, -5, 4, 4});
    EXPECT_EQ(image, White(16, 16));
}

} // namespace
