/*
 * Draws into a small white image through a device context and then compares single pixels with the
 * expected result. Rows of pixels are turned into short strings, so a wrong edge or gap can be
 * seen directly in the failure message. Many tests put the context in a block of its own, which
 * ends the drawing before the image is read. The text tests take positions and widths from the
 * selected font's own metrics, so they do not depend on fixed glyph sizes.
 */
#include "platform/DeviceContext.h"
#include "foundation/colors/BasicColors.h"
#include "platform/Region.h"
#include "platform/fonts/FontHandle.h"

#include "GuiAppFixture.h"

#include <QImage>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Format_RGB32 pixels read back with 0xFF in the top byte, so the constants need it too in order
// to compare equal.
constexpr QRgb kWhitePixel = 0xFFFFFFFF;
constexpr QRgb kBlackPixel = 0xFF000000;
constexpr QRgb kRedPixel = 0xFFFF0000;

class DeviceContextTest : public ::testing::Test
{
protected:
    // Qt's font and painting classes need the application object, so it is created before the
    // image. Each test starts with its own white image.
    void SetUp() override
    {
        EnsureGuiApp();
        image = QImage(64, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
    }

    // A negative height asks for the character height, a positive one for the height of the whole
    // cell, as in Windows.
    static FontDescription Describe(const WideString &face, int32_t height)
    {
        FontDescription d;
        d.face = face;
        d.height = height;
        return d;
    }

    // A picture with every pixel different, so that a restored pixel cannot be a chance.
    void FillWithGradient()
    {
        // Red is x * 4, at most 252, and green is y * 6, at most 234. Neither wraps, so these two
        // already make each pixel unique.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x * 4, y * 6, (x * 7 + y * 3) & 0xFF));
    }

    // The row as '#' (black), 'r' (red), '.' (white) or '?' from x0 to x1 inclusive.
    std::string Row(int y, int x0, int x1) const
    {
        // Both ends are included, so the result has x1 - x0 + 1 characters. A blended colour shows
        // as '?', which makes unwanted smoothing fail the comparison.
        std::string row;
        for (int x = x0; x <= x1; ++x) {
            const QRgb p = image.pixel(x, y);
            row += p == kBlackPixel ? '#' : p == kRedPixel ? 'r' : p == kWhitePixel ? '.' : '?';
        }
        return row;
    }

    QImage image;
};

} // namespace

TEST_F(DeviceContextTest, DashedLinesFollowTheirPatternFromTheStart)
{
    struct Case
    {
        Pen pen;
        const char *row; // x 2..21; the line ends before x 20
    };
    // The pattern lists pixels on and off in turn: {1, 2, 1, 4} draws one, skips two, draws one,
    // skips four and starts again after eight. From x 2 to 20 there are 18 pixels, so each row
    // ends with two untouched ones.
    const Case cases[] = {
        {{PenStyle::Solid, 1, kBlack, {}}, "##################.."},
        {{PenStyle::Alternate, 1, kBlack, {}}, "#.#.#.#.#.#.#.#.#..."},
        {{PenStyle::Solid, 1, kBlack, {3, 2}}, "###..###..###..###.."},
        {{PenStyle::Solid, 1, kBlack, {1, 2, 1, 4}}, "#..#....#..#....#..."},
        {{PenStyle::Null, 1, kBlack, {}}, "...................."},
    };
    for (const auto &c : cases) {
        image.fill(Qt::white);
        {
            DeviceContext dc(image);
            // Otherwise the gaps could be filled with the background colour, as the next test
            // shows.
            dc.SetBackgroundMode(BackgroundMode::Transparent);
            dc.SetPen(c.pen);
            dc.MoveTo(2, 5);
            dc.LineTo(20, 5);
            // The position moves to the given end point even though that pixel is not drawn, so a
            // following line can start there without a gap.
            EXPECT_EQ(dc.CurrentPosition(), (PixelPoint{20, 5}));
        }
        EXPECT_EQ(Row(5, 2, 21), c.row);
        EXPECT_EQ(Row(4, 2, 21), "....................");
    }
}

TEST_F(DeviceContextTest, OpaqueBackgroundFillsTheGapsOfDashes)
{
    {
        DeviceContext dc(image);
        dc.SetPen({PenStyle::Solid, 1, kBlack, {2, 2}});
        dc.SetBackgroundColor(kRed);
        dc.SetBackgroundMode(BackgroundMode::Opaque);
        dc.MoveTo(0, 1);
        dc.LineTo(10, 1);
        // The mode counts at the time of each LineTo: the line already drawn keeps its red gaps,
        // and the next one leaves white ones.
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        dc.MoveTo(0, 3);
        dc.LineTo(10, 3);
    }
    EXPECT_EQ(Row(1, 0, 10), "##rr##rr##.");
    EXPECT_EQ(Row(3, 0, 10), "##..##..##.");
}

TEST_F(DeviceContextTest, VerticalAndDiagonalLinesLeaveOutTheirLastPixel)
{
    {
        DeviceContext dc(image);
        // The corner (1, 4) is left out by the first segment and drawn as the start of the second.
        // Only the end of the whole polyline, (4, 4), stays white.
        const PixelPoint points[] = {{1, 1}, {1, 4}, {4, 4}};
        dc.Polyline(points);
        dc.MoveTo(10, 0);
        dc.LineTo(13, 3);
    }
    for (int y = 1; y < 4; ++y)
        EXPECT_EQ(image.pixel(1, y), kBlackPixel) << y;
    EXPECT_EQ(Row(4, 0, 5), ".###..");
    EXPECT_EQ(Row(0, 10, 13), "#...");
    EXPECT_EQ(Row(2, 10, 13), "..#.");
    EXPECT_EQ(Row(3, 10, 13), "....");
}

TEST_F(DeviceContextTest, FillsAndFramesCoverTheRectangleWithoutItsFarEdges)
{
    {
        DeviceContext dc(image);
        // The numbers are left, top, right and bottom, with the last two outside: this fills x 2
        // to 5 and y 1 to 2.
        dc.FillRect({2, 1, 6, 3}, kBlack);
        dc.FrameRect({10, 1, 15, 5}, kRed);
        dc.FillRect({20, 1, 20, 5}, kBlack); // empty
        dc.SetPen({PenStyle::Solid, 1, kBlack, {}});
        dc.SetBrush(kRed);
        // The pen draws the border inside the rectangle, at x 30 and 34, and the brush fills x 31
        // to 33 between them.
        dc.Rectangle({30, 1, 35, 5});
    }
    EXPECT_EQ(Row(0, 0, 7), "........");
    EXPECT_EQ(Row(1, 0, 7), "..####..");
    EXPECT_EQ(Row(2, 0, 7), "..####..");
    EXPECT_EQ(Row(3, 0, 7), "........");
    EXPECT_EQ(Row(1, 9, 15), ".rrrrr.");
    EXPECT_EQ(Row(2, 9, 15), ".r...r.");
    EXPECT_EQ(Row(4, 9, 15), ".rrrrr.");
    EXPECT_EQ(Row(5, 9, 15), ".......");
    EXPECT_EQ(Row(1, 20, 20), ".");
    EXPECT_EQ(Row(1, 29, 35), ".#####.");
    EXPECT_EQ(Row(2, 29, 35), ".#rrr#.");
    EXPECT_EQ(Row(4, 29, 35), ".#####.");
    EXPECT_EQ(Row(5, 29, 35), ".......");
}

TEST_F(DeviceContextTest, XorDrawingTwiceRestoresThePixels)
{
    FillWithGradient();
    const QImage original = image.copy();
    QImage stamp(8, 8, QImage::Format_RGB32);
    stamp.fill(qRgb(0x12, 0x34, 0x56));
    {
        DeviceContext dc(image);
        dc.SetDrawMode(DrawMode::Xor);
        dc.SetPen({PenStyle::Solid, 1, kWhite, {}});
        dc.SetBrush(kBlue);
        const PixelPoint triangle[] = {{5, 5}, {40, 8}, {20, 30}};
        // Done once before the loop and once after it, so the exact XOR value can be checked on
        // pixels nothing else has touched yet.
        dc.BitBlt(50, 2, 8, 8, stamp, 0, 0, BlitMode::Xor);
        EXPECT_EQ(image.pixel(51, 3), original.pixel(51, 3) ^ 0x123456);
        for (int pass = 0; pass < 2; ++pass) {
            dc.Polygon(triangle);
            dc.MoveTo(0, 39);
            dc.LineTo(63, 0);
            dc.Rectangle({2, 2, 30, 20});
            dc.InvertRect({10, 10, 60, 30});
            if (pass == 0) {
                // Without this check, a context that draws nothing at all would pass the final
                // comparison.
                EXPECT_NE(image, original);
            }
        }
        dc.BitBlt(50, 2, 8, 8, stamp, 0, 0, BlitMode::Xor);
    }
    // Each shape was applied twice, and XOR does not depend on order, so all changes cancel out. A
    // pixel hit twice within one shape, such as a polygon corner, would differ in neither pass and
    // is harmless here.
    EXPECT_EQ(image, original);
}

TEST_F(DeviceContextTest, InvertModeAndInvertRegionFlipEveryBit)
{
    FillWithGradient();
    const QImage original = image.copy();
    Region region(PixelRect{0, 0, 4, 4});
    region.Unite(Region(PixelRect{10, 10, 12, 12}));
    {
        DeviceContext dc(image);
        dc.InvertRegion(region);
    }
    // Only the 24 colour bits are flipped, while the top byte has to stay 0xFF.
    EXPECT_EQ(image.pixel(1, 1), (~original.pixel(1, 1) & 0xFFFFFF) | 0xFF000000);
    EXPECT_EQ(image.pixel(11, 11), (~original.pixel(11, 11) & 0xFFFFFF) | 0xFF000000);
    // This pixel lies between the two rectangles, so inverting the region's bounding box would be
    // noticed.
    EXPECT_EQ(image.pixel(5, 5), original.pixel(5, 5));
}

TEST_F(DeviceContextTest, ClipRectanglesAndRegionsLimitDrawing)
{
    Region clip(PixelRect{0, 0, 4, 2});
    clip.Unite(Region(PixelRect{8, 0, 10, 2}));
    {
        DeviceContext dc(image);
        dc.SetClipRect({2, 0, 6, 1});
        dc.FillRect({0, 0, 64, 40}, kBlack);
        // The region replaces the earlier clip rectangle and is not intersected with it: the red
        // row starts at x 0, although the rectangle began at x 2. The gap from x 4 to 7 stays
        // white.
        dc.SetClipRegion(clip);
        dc.FillRect({0, 1, 64, 40}, kRed);
        dc.MoveTo(0, 3); // outside the clip: nothing
        dc.LineTo(20, 3);
        dc.RemoveClip();
        dc.FillRect({0, 5, 3, 6}, kBlack);
    }
    EXPECT_EQ(Row(0, 0, 10), "..####.....");
    EXPECT_EQ(Row(1, 0, 10), "rrrr....rr.");
    EXPECT_EQ(Row(2, 0, 10), "...........");
    EXPECT_EQ(Row(3, 0, 10), "...........");
    EXPECT_EQ(Row(5, 0, 3), "###.");
}

TEST_F(DeviceContextTest, FrameRegionDrawsInsideTheRegionEdges)
{
    Region region(PixelRect{1, 1, 9, 7});
    region.Subtract(Region(PixelRect{5, 1, 9, 3})); // an L shape
    {
        DeviceContext dc(image);
        // The vertical edges are 2 pixels wide and the horizontal ones 1 pixel high. In row 2 the
        // upper arm is only 4 pixels wide, so its two edges meet. In row 3 the edge below the
        // notch adds x 5 to 8.
        dc.FrameRegion(region, kBlack, 2, 1);
    }
    EXPECT_EQ(Row(1, 0, 9), ".####.....");
    EXPECT_EQ(Row(2, 0, 9), ".####.....");
    EXPECT_EQ(Row(3, 0, 9), ".##..####.");
    EXPECT_EQ(Row(4, 0, 9), ".##....##.");
    EXPECT_EQ(Row(6, 0, 9), ".########.");
    EXPECT_EQ(Row(7, 0, 9), "..........");
}

TEST_F(DeviceContextTest, TextIsPlacedAtTheGivenAdvances)
{
    FontDescription d = Describe(u"Arial", -20);
    // Without smoothing every ink pixel is pure black and can be counted exactly.
    d.quality = FontQuality::NonAntialiased;
    const auto font = FontHandle::Create(d);
    ASSERT_TRUE(font);
    const int32_t advances[] = {30, 30};
    {
        DeviceContext dc(image);
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        dc.TextOut(0, 0, u"I"); // no font selected: nothing
        dc.SelectFont(font.get());
        dc.SetTextColor(kBlack);
        // The advances replace the font's own widths: the first letter starts at x 4 and the
        // second at 4 + 30 = 34.
        dc.ExtTextOut(4, 2, 0, nullptr, u"II", advances);
    }
    // Ink only in the two character cells, the stems ending on the baseline.
    const int32_t baseline = 2 + font->Metrics().ascent;
    int inkLeft = 0, inkRight = 0, stray = 0, lowest = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != kBlackPixel)
                continue;
            (x >= 4 && x < 4 + font->CharWidth('I')     ? inkLeft
             : x >= 34 && x < 34 + font->CharWidth('I') ? inkRight
                                                        : stray)++;
            lowest = std::max(lowest, y);
        }
    }
    EXPECT_GT(inkLeft, 20);
    // Both letters start on whole pixels, so the same glyph must give the same number of pixels.
    EXPECT_EQ(inkLeft, inkRight);
    EXPECT_EQ(stray, 0);
    // The baseline is the first row below the stems, so the lowest ink is one row above it.
    EXPECT_EQ(lowest, baseline - 1);
}

TEST_F(DeviceContextTest, OpaqueTextFillsItsCellAndTheGivenRectangle)
{
    const auto font = FontHandle::Create(Describe(u"Liberation Sans", -16));
    const PixelRect box{40, 0, 50, 4};
    {
        DeviceContext dc(image);
        dc.SelectFont(font.get());
        dc.SetBackgroundColor(kRed);
        // The box lies away from the text, and a blank has no ink, so the red in it can only come
        // from the opaque flag.
        dc.ExtTextOut(2, 10, kTextOpaque | kTextClipped, &box, u" ");
        dc.SetBackgroundMode(BackgroundMode::Opaque);
        // No flags this time: the background mode alone has to fill the character cell, from row
        // 10 down for the height of the font.
        dc.ExtTextOut(2, 10, 0, nullptr, u" ");
    }
    EXPECT_EQ(Row(0, 39, 50), ".rrrrrrrrrr.");
    const int32_t width = font->CharWidth(' ');
    EXPECT_EQ(Row(10, 2, 2 + width), std::string(size_t(width), 'r') + ".");
    EXPECT_EQ(image.pixel(2, 10 + font->Metrics().height - 1), kRedPixel);
    EXPECT_EQ(image.pixel(2, 10 + font->Metrics().height), kWhitePixel);
}

TEST_F(DeviceContextTest, OpaqueModeDrawsTheSameInkAsTransparentMode)
{
    const auto font = FontHandle::Create(Describe(u"Liberation Sans", -20));
    ASSERT_TRUE(font);
    // Counts only pure black pixels, since a blended edge pixel would have another colour on red
    // than on white. The image is cleared on each call, so the two counts are independent.
    auto inkWith = [&](BackgroundMode mode) {
        image.fill(Qt::white);
        {
            DeviceContext dc(image);
            dc.SelectFont(font.get());
            dc.SetTextColor(kBlack);
            dc.SetBackgroundColor(kRed);
            dc.SetBackgroundMode(mode);
            dc.TextOut(2, 2, u"HH");
        }
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += image.pixel(x, y) == kBlackPixel;
        return ink;
    };
    const int transparent = inkWith(BackgroundMode::Transparent);
    EXPECT_GT(transparent, 20);
    EXPECT_EQ(inkWith(BackgroundMode::Opaque), transparent);
    EXPECT_EQ(image.pixel(2, 2), kRedPixel); // the cell still gets the background
}

TEST_F(DeviceContextTest, UnderlineAndStrikeOutFollowTheFontMetrics)
{
    FontDescription d = Describe(u"Liberation Serif", -40);
    d.underline = true;
    d.strikeOut = true;
    const auto font = FontHandle::Create(d);
    ASSERT_TRUE(font);
    {
        DeviceContext dc(image);
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        dc.SelectFont(font.get());
        dc.TextOut(0, 0, u"  "); // blanks: the lines are all the ink
    }
    const int32_t baseline = font->Metrics().ascent;
    const int32_t width = 2 * font->CharWidth(' ');
    const std::string line = std::string(size_t(width), '#') + ".";
    // The font gives these positions upwards from the baseline while y grows downwards, hence the
    // subtraction. A negative underline position therefore lands below the baseline.
    EXPECT_EQ(Row(baseline - font->Outline().underlinePosition, 0, width), line);
    EXPECT_EQ(Row(baseline - font->Outline().strikeoutPosition, 0, width), line);
    EXPECT_EQ(Row(baseline, 0, width), std::string(size_t(width) + 1, '.'));
}

TEST_F(DeviceContextTest, PixelsWrittenDirectlyMixWithDrawing)
{
    DeviceContext dc(image);
    ASSERT_EQ(dc.Image(), &image);
    dc.FillRect({0, 0, 2, 1}, kBlack);
    // The context is still in use here. What was drawn before must already be in the image, and
    // what is drawn later must not bring back older pixels over x 4.
    reinterpret_cast<QRgb *>(dc.Image()->scanLine(0))[4] = kRedPixel;
    dc.FillRect({6, 0, 8, 1}, kBlack);
    EXPECT_EQ(Row(0, 0, 8), "##..r.##.");
}
