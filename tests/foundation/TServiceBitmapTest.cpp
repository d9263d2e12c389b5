/*
 * Draws lines, boxes and frames into a small bitmap and compares the pixels with strings in which
 * '#' is red. Row and Column turn a stretch of pixels into such a string, so a failure shows the
 * drawn pattern. Line thickness and screen DPI are program-wide settings that the drawing or the
 * bitmap's creation touches, so tests that change them put a fixed value back.
 */
#include "foundation/pictures/TServiceBitmap.h"
#include "foundation/colors/BasicColors.h"

#include "foundation/ScreenUnits.h"
#include "platform/DeviceContext.h"
#include "platform/ScreenInfo.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace {

class TServiceBitmapTest : public ::testing::Test
{
protected:
    // Thickness is not part of the bitmap, so without this reset a test that sets 2 would change
    // the lines of those after it.
    void TearDown() override { SetUILineThickness(1); }

    // QImage gives pixels as alpha, red, green, blue, so this matches only fully opaque red.
    bool IsRed(int32_t x, int32_t y) const { return bitmap_.Image().pixel(x, y) == 0xFFFF0000; }

    // One character per pixel of a row: '#' red, '.' anything else.
    std::string Row(int32_t y, int32_t from, int32_t to) const
    {
        std::string row;
        for (int32_t x = from; x < to; ++x)
            row += IsRed(x, y) ? '#' : '.';
        return row;
    }
    std::string Column(int32_t x, int32_t from, int32_t to) const
    {
        std::string column;
        for (int32_t y = from; y < to; ++y)
            column += IsRed(x, y) ? '#' : '.';
        return column;
    }

    TServiceBitmap bitmap_{40, 30};
};

TEST_F(TServiceBitmapTest, DashedLinesRepeatTheirPatternFromTheStart)
{
    // The end is exclusive: style 0 from 3 to 12 colours 3, 5, 7, 9 and 11. Style 3 below repeats
    // every 8 pixels, at offsets 0 and 3.
    bitmap_.DrawDashedHLine(3, 12, 0, kRed, 5);
    EXPECT_EQ(Row(5, 0, 14), "...#.#.#.#.#..");
    EXPECT_EQ(Row(6, 0, 14), "..............");
    bitmap_.DrawDashedHLine(0, 17, 3, kRed, 8);
    EXPECT_EQ(Row(8, 0, 18), "#..#....#..#....#.");

    SetUILineThickness(2); // two rows, cells two pixels long
    bitmap_.DrawDashedHLine(1, 12, 4, kRed, 10);
    EXPECT_EQ(Row(10, 0, 14), ".####..####...");
    EXPECT_EQ(Row(11, 0, 14), ".####..####...");
    EXPECT_EQ(Row(12, 0, 14), "..............");
    // Cells start at 2, 4, 6 and 8 with only the first of three filled. The one starting at 8 is
    // drawn whole, so pixel 9 is red although the line ends at 9.
    bitmap_.DrawDashedVLine(20, 2, 9, 1, kRed);
    EXPECT_EQ(Column(20, 0, 12), "..##....##..");
    EXPECT_EQ(Column(21, 0, 12), "..##....##..");
}

TEST_F(TServiceBitmapTest, DirectWritesKeepToTheClip)
{
    bitmap_.SetClipRect({5, 5, 10, 10});
    bitmap_.FillPixels(0, 0, kRed, 30, 40);
    EXPECT_EQ(Row(5, 3, 12), "..#####..");
    EXPECT_EQ(Row(4, 0, 40), std::string(40, '.'));
    EXPECT_EQ(Row(10, 0, 40), std::string(40, '.'));
    bitmap_.DrawDashedHLine(-100, 100, 0, kRed, 12);
    // The length of this span does not fit in 32 bits, so it must be cut to the clip before any
    // subtraction or loop over it.
    bitmap_.DrawDashedHLine(INT32_MIN, INT32_MAX, 0, kRed, 7);
    EXPECT_EQ(Row(12, 0, 40), std::string(40, '.'));

    // A clip larger than the bitmap is cut to it; pixels outside are never written.
    bitmap_.SetClipRect({-50, -50, 500, 500});
    EXPECT_EQ(bitmap_.ClipRect(), (TRect{0, 0, 40, 30}));
    // Adding these sizes to 30 or 20 would overflow an int32; the fill must still reach the last
    // pixel, 39, 29.
    bitmap_.FillBox(30, 20, kRed, INT32_MAX, INT32_MAX);
    EXPECT_TRUE(IsRed(39, 29));
    bitmap_.DrawDashedVLine(39, -10, 1000, 0, kRed);
    bitmap_.SetPixel(40, 0, kRed);
    bitmap_.SetPixel(-1, 0, kRed);
    // A clip wholly outside the bitmap becomes empty, and an empty clip means nothing is drawn,
    // not that clipping is off.
    bitmap_.SetClipRect({50, 50, 60, 60});
    EXPECT_TRUE(bitmap_.ClipRect().IsEmpty());
    bitmap_.FillPixels(0, 0, kRed, 30, 40);
    EXPECT_FALSE(IsRed(0, 0));
    bitmap_.ResetClip();
    EXPECT_EQ(bitmap_.ClipRect(), (TRect{0, 0, 40, 30}));
}

TEST_F(TServiceBitmapTest, FramesAndThickFrames)
{
    // Height comes before width: 4 rows, 2 to 5, and 5 columns, 2 to 6.
    bitmap_.FrameBox(2, 2, kRed, 4, 5);
    EXPECT_EQ(Row(2, 0, 9), "..#####..");
    EXPECT_EQ(Row(3, 0, 9), "..#...#..");
    EXPECT_EQ(Row(5, 0, 9), "..#####..");
    EXPECT_EQ(Row(6, 0, 9), ".........");
    SetUILineThickness(2);
    // The thickness grows inward: row 12 has red at 10, 11, 15 and 16, all inside the rectangle.
    bitmap_.FrameRectThick({10, 10, 17, 17}, kRed);
    EXPECT_EQ(Row(11, 9, 18), ".#######.");
    EXPECT_EQ(Row(12, 9, 18), ".##...##.");
}

TEST_F(TServiceBitmapTest, ColoursAreWrittenAsPixels)
{
    // The colour value holds red in its low byte, so 0x11 ends up as the pixel's red and 0x33 as
    // its blue.
    bitmap_.SetPixel(1, 1, 0x00332211);
    EXPECT_EQ(bitmap_.Image().pixel(1, 1), 0xFF112233u);
    // Allocating again discards the drawing and leaves opaque white.
    bitmap_.AllocateBitmap();
    EXPECT_EQ(bitmap_.Image().pixel(1, 1), 0xFFFFFFFFu);
}

TEST(ServiceBitmap, ProgramBitmapIsTheScreenPlusAMargin)
{
    CreateServiceBitmap();
    const platform::ScreenInfo screen = platform::PrimaryScreenInfo();
    EXPECT_EQ(ServiceBitmap().Width(), screen.width + 32);
    EXPECT_EQ(ServiceBitmap().Height(), screen.height + 32);
    EXPECT_EQ(ScreenDpi(), screen.dpi);
    EXPECT_EQ(ServiceBitmap().DC().Image(), &ServiceBitmap().Image());
    DestroyServiceBitmap();
    EXPECT_FALSE(ServiceBitmapExists());
    // Creating the bitmap set the DPI from the screen, and destroying it is not relied on to undo
    // that.
    SetScreenDpi(96);
}

} // namespace
