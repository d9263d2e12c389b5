/*
 * Draws wavy, dotted and dashed lines and underline samples into a small white image and compares
 * the result pixel by pixel. The fixture holds the image, a device context painting into it, and
 * helpers that turn rows or columns into strings and lists of ink positions. Tests that draw more
 * than once clear the image in between when earlier ink would disturb the next check. The line
 * thickness is a global setting, which TearDown returns to 1.
 */
#include "foundation/LineDrawing.h"
#include "foundation/colors/BasicColors.h"

#include "foundation/pictures/TServiceBitmap.h"
#include "platform/DeviceContext.h"
#include "platform/Region.h"
#include "platform/fonts/FontHandle.h"
#include "tests/support/GuiApp.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace {

class LineDrawingTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { EnsureGuiApp(); } // before any painter starts
    void TearDown() override { SetUILineThickness(1); }

    // White in this format reads as 0xFFFFFFFF, alpha included; any other value counts as ink,
    // whatever its colour.
    bool IsInk(int32_t x, int32_t y) const { return image_.pixel(x, y) != 0xFFFFFFFF; }
    // One character per pixel: '#' ink, '.' white.
    std::string Row(int32_t y, int32_t from, int32_t to) const
    {
        std::string row;
        for (int32_t x = from; x < to; ++x)
            row += IsInk(x, y) ? '#' : '.';
        return row;
    }
    std::vector<int32_t> InkRows(int32_t x) const
    {
        std::vector<int32_t> rows;
        for (int32_t y = 0; y < image_.height(); ++y)
            if (IsInk(x, y))
                rows.push_back(y);
        return rows;
    }
    int32_t InkCount() const
    {
        int32_t count = 0;
        for (int32_t y = 0; y < image_.height(); ++y)
            for (int32_t x = 0; x < image_.width(); ++x)
                count += IsInk(x, y);
        return count;
    }
    void Clear() { image_.fill(Qt::white); }

    QImage image_ = [] {
        QImage image(64, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        return image;
    }();
    // Declared after image_, so the context is created later and destroyed first, and never
    // outlives the image it paints on.
    platform::DeviceContext dc_{image_};
};

// With an amplitude of 2 around row 20 and a wave length of 8, low corners fall on row 22 at
// multiples of 8 and high ones on row 18 half a wave later. Column 2 lies midway between two
// corners and so on the baseline.
TEST_F(LineDrawingTest, WaveCornersAlternateAroundTheBaseline)
{
    DrawWavyUnderline(dc_, 0, 32, kRed, 1, 2, 8, 0, 20);
    for (int32_t x : {0, 8, 16, 24})
        EXPECT_EQ(InkRows(x), (std::vector<int32_t>{22})) << x;
    for (int32_t x : {4, 12, 20, 28})
        EXPECT_EQ(InkRows(x), (std::vector<int32_t>{18})) << x;
    EXPECT_EQ(InkRows(2), (std::vector<int32_t>{20}));
}

// The range is half-open: column 3 has ink, column 29 none. Two pieces that meet at 16 with the
// same phase must equal the wave drawn in one go, so the phase can't depend on where a piece
// starts.
TEST_F(LineDrawingTest, WavesWithOnePhaseJoinAndStayInTheirRange)
{
    DrawWavyUnderline(dc_, 3, 29, kRed, 1, 2, 8, 5, 20);
    // A copy of its own, because the image is cleared and drawn again before the comparison.
    const QImage whole = image_.copy();
    EXPECT_TRUE(InkRows(2).empty());
    EXPECT_TRUE(InkRows(29).empty());
    EXPECT_FALSE(InkRows(3).empty());
    EXPECT_FALSE(InkRows(28).empty());

    Clear();
    DrawWavyUnderline(dc_, 3, 16, kRed, 1, 2, 8, 5, 20);
    DrawWavyUnderline(dc_, 16, 29, kRed, 1, 2, 8, 5, 20);
    EXPECT_EQ(image_, whole);
}

// Both starting states matter: an earlier clip has to come back unchanged, and where there was
// none, none may remain, which GetClipRegion reports by returning false.
TEST_F(LineDrawingTest, WaveRestoresTheClip)
{
    dc_.SetClipRect({0, 0, 20, 40});
    DrawWavyUnderline(dc_, 0, 40, kRed, 1, 2, 8, 0, 20);
    EXPECT_TRUE(InkRows(25).empty()); // the earlier clip held during the wave
    platform::Region clip;
    ASSERT_TRUE(dc_.GetClipRegion(clip));
    EXPECT_EQ(clip, platform::Region({0, 0, 20, 40}));

    dc_.RemoveClip();
    DrawWavyUnderline(dc_, 0, 40, kRed, 1, 2, 8, 0, 20);
    EXPECT_FALSE(dc_.GetClipRegion(clip));
    // Column 50 lies outside the wave's range, so a clip left behind by the wave would suppress
    // this pixel.
    dc_.FillRect({50, 0, 51, 1}, kRed); // drawing is not clipped any more
    EXPECT_TRUE(IsInk(50, 0));
}

TEST_F(LineDrawingTest, ThickWavesHaveFlatCorners)
{
    DrawWavyUnderline(dc_, 0, 48, kRed, 3, 3, 12, 0, 20);
    // The low corner at x = 12 becomes a flat stretch one pixel nearer the baseline.
    const std::vector<int32_t> rows = InkRows(13);
    ASSERT_FALSE(rows.empty());
    // 20 + 3 is the pointed corner, less 1 for flattening it, plus 1 for the half of the 3-pixel
    // line below its centre: row 23.
    EXPECT_EQ(rows.back(), 20 + 3 - 1 + 1);
    EXPECT_EQ(InkRows(12).back(), rows.back());
}

// Dots are counted from the start of the line: 2, 7, 12 and 17. At thickness 2 each dot grows to
// two pixels along and across the line, while the distance between dot starts stays 5.
TEST_F(LineDrawingTest, DottedLinesPutADotEveryFivePixels)
{
    DrawDottedHLine(dc_, 2, 20, kRed, 5);
    EXPECT_EQ(Row(5, 0, 22), "..#....#....#....#....");
    EXPECT_EQ(Row(6, 0, 22), std::string(22, '.'));

    Clear();
    SetUILineThickness(2);
    DrawDottedVLine(dc_, 4, 0, kRed, 12);
    EXPECT_EQ(InkRows(4), (std::vector<int32_t>{0, 1, 5, 6, 10, 11}));
    EXPECT_EQ(InkRows(5), InkRows(4));
}

TEST_F(LineDrawingTest, DashPatternsRepeatFromTheirOrigin)
{
    // Each segment is a start and a length within a period of 7: pixels 0 to 2 and 5, then 7 to 9
    // and 12, and so on. The pattern counts from origin 0 while the rectangle starts at 2, so only
    // the last pixel of the first dash shows.
    const DashSegment dash[] = {{0, 3}, {5, 1}};
    FillDashPattern(dc_, {2, 4, 20, 5}, dash, 7, 0, kRed);
    EXPECT_EQ(Row(4, 0, 22), "..#..#.###..#.###..#..");
}

TEST_F(LineDrawingTest, UnderlineSamplesShowEachStyle)
{
    struct Case
    {
        int32_t kind;
        std::string middle; // the row at the rectangle's middle, x 0 to 39
        int32_t rows;       // rows with ink
    };
    // Patterns are checked on row 10, the middle of the height of 20. Kinds 6, 20 and 55 repeat
    // the patterns of 1, 4 and 39 with two rows of ink in place of one.
    const Case cases[] = {
        {1, std::string(40, '#'), 1},
        {6, std::string(40, '#'), 2},
        {4, "##..##..##..##..##..##..##..##..##..##..", 1},
        {20, "##..##..##..##..##..##..##..##..##..##..", 2},
        {7, "########....########....########....####", 1},
        {9, "########..##..########..##..########..##", 1},
        {10, "########..##..##..########..##..##..####", 1},
        {39, "############........############........", 1},
        {55, "############........############........", 2},
    };
    for (const Case &c : cases) {
        Clear();
        DrawUnderlineSample(dc_, {0, 0, 40, 20}, c.kind, false, kRed);
        EXPECT_EQ(Row(10, 0, 40), c.middle) << c.kind;
        EXPECT_EQ(InkRows(0).size() + InkRows(1).size() > 0, true) << c.kind;
        EXPECT_EQ(int32_t(InkRows(0).size()), c.rows) << c.kind;
        // Column 40 is the first one right of the rectangle, which the sample must not touch.
        EXPECT_TRUE(InkRows(40).empty()) << c.kind;
    }

    Clear();
    DrawUnderlineSample(dc_, {0, 0, 40, 20}, 3, false, kRed);
    // Two lines with the middle row empty between them, so this kind doesn't fit the table above.
    EXPECT_EQ(InkRows(0), (std::vector<int32_t>{9, 11}));

    Clear();
    DrawUnderlineSample(dc_, {0, 0, 40, 20}, 11, false, kRed);
    std::vector<int32_t> rows;
    for (int32_t y = 0; y < 20; ++y)
        if (Row(y, 0, 40).find('#') != std::string::npos)
            rows.push_back(y);
    EXPECT_EQ(rows, (std::vector<int32_t>{9, 10, 11}));
    // Together with the three rows above, 40 pixels over 40 columns describe a thin wave.
    EXPECT_EQ(InkCount(), 40); // one pixel a column
}

TEST_F(LineDrawingTest, NoneAndWordsOnlySamplesAreTextCentredWhenAsked)
{
    platform::FontDescription description;
    description.face = u"Arial";
    description.height = -12;
    auto font = platform::FontHandle::Create(description);
    ASSERT_TRUE(font);
    // Keeps the text background from being painted, so only the letters can count as ink.
    dc_.SetBackgroundMode(platform::BackgroundMode::Transparent);
    dc_.SelectFont(font.get());
    // Leaves a column at its first ink pixel, so each is listed once and in rising order; front
    // and back are then the outer edges of the text.
    auto inkColumns = [&] {
        std::vector<int32_t> columns;
        for (int32_t x = 0; x < image_.width(); ++x)
            for (int32_t y = 0; y < image_.height(); ++y)
                if (IsInk(x, y)) {
                    columns.push_back(x);
                    break;
                }
        return columns;
    };
    for (int32_t kind : {0, 2}) {
        Clear();
        DrawUnderlineSample(dc_, {0, 0, 64, 40}, kind, false, kRed);
        const std::vector<int32_t> left = inkColumns();
        ASSERT_FALSE(left.empty()) << kind;
        EXPECT_LE(left.front(), 2) << kind;

        Clear();
        DrawUnderlineSample(dc_, {0, 0, 64, 40}, kind, true, kRed);
        const std::vector<int32_t> centred = inkColumns();
        ASSERT_FALSE(centred.empty()) << kind;
        // For centred text the left and right edges add up to about the width, 64. A tolerance of
        // 4 on the sum allows the middle to be off by 2 pixels.
        EXPECT_NEAR(centred.front() + centred.back(), 64, 4) << kind;
    }
    // The context belongs to the fixture and lives longer than the local font, so the font is
    // deselected before it is destroyed.
    dc_.SelectFont(nullptr);
}

} // namespace
