/*
 * Pins the numbers that UnderlineShapeFor returns for a style number, an ascent and a bold flag,
 * using tables of inputs and expected values. The styles in the tables fall into three drawings,
 * Bars, Pattern and Wave, and each drawing has its own table because it is described by different
 * fields of the shape; styles 0 and 5 draw nothing. The loops add the style to the failure text,
 * since a bare mismatch of two numbers would not tell which row broke.
 */
#include "layout/lines/UnderlineGeometry.h"

#include <gtest/gtest.h>

namespace {

struct BarCase
{
    int32_t style;
    int32_t ascent;
    bool bold;
    int32_t offset;
    int32_t thickness;
    // Zero except for style 3, where it follows the ascent and not bold: 16 at ascent 100 whether
    // the thickness is 3 or 5.
    int32_t secondGap;
};

TEST(UnderlineGeometryTest, BarsFollowTheirShareOfTheAscent)
{
    const BarCase cases[] = {
        {1, 100, false, 12, 7, 0}, {1, 100, true, 12, 11, 0}, {2, 100, false, 12, 7, 0},
        {3, 100, false, 7, 3, 16}, {3, 100, true, 7, 5, 16},  {6, 100, false, 7, 12, 0},
        {1, 10, false, 1, 1, 0},   {6, 10, false, 1, 2, 0},   {3, 10, false, 1, 1, 2},
    };
    for (const BarCase &c : cases) {
        const UnderlineShape shape = UnderlineShapeFor(c.style, c.ascent, c.bold, 4);
        EXPECT_EQ(shape.Drawing, UnderlineDrawing::Bars) << c.style;
        EXPECT_EQ(shape.Offset, c.offset) << c.style << " at " << c.ascent;
        EXPECT_EQ(shape.Thickness, c.thickness) << c.style << " at " << c.ascent;
        EXPECT_EQ(shape.SecondGap, c.secondGap) << c.style << " at " << c.ascent;
    }
}

struct PatternCase
{
    int32_t style;
    int32_t ascent;
    int32_t offset;
    int32_t thickness;
    std::vector<DashSegment> segments;
    int32_t period;
};

TEST(UnderlineGeometryTest, DashKindsRepeatTheirPattern)
{
    // A period ends with a gap after its last segment: style 9 draws 0 to 60 and 72 to 84, then
    // starts again at 96. Bold is false for all rows, so the thickness of 11 in styles 20, 23, 26
    // and 55 comes from the style itself.
    const PatternCase cases[] = {
        {4, 100, 12, 7, {{0, 4}}, 8},
        {20, 100, 8, 11, {{0, 4}}, 8},
        {7, 100, 12, 7, {{0, 60}}, 75},
        {23, 100, 8, 11, {{0, 60}}, 75},
        {39, 100, 12, 7, {{0, 130}}, 165},
        {55, 100, 8, 11, {{0, 130}}, 165},
        {9, 100, 12, 7, {{0, 60}, {72, 12}}, 96},
        {10, 100, 12, 7, {{0, 60}, {72, 12}, {96, 12}}, 120},
        {26, 100, 8, 11, {{0, 60}, {72, 12}, {96, 12}}, 120},
        // Small fonts keep the least sizes.
        {4, 10, 1, 1, {{0, 2}}, 4},
        {7, 10, 1, 1, {{0, 7}}, 9},
        {39, 10, 1, 1, {{0, 18}}, 23},
        {25, 10, 1, 2, {{0, 7}, {9, 2}}, 13},
    };
    for (const PatternCase &c : cases) {
        const UnderlineShape shape = UnderlineShapeFor(c.style, c.ascent, false, 4);
        ASSERT_EQ(shape.Drawing, UnderlineDrawing::Pattern) << c.style;
        EXPECT_EQ(shape.Offset, c.offset) << c.style << " at " << c.ascent;
        EXPECT_EQ(shape.Thickness, c.thickness) << c.style << " at " << c.ascent;
        EXPECT_EQ(shape.Period, c.period) << c.style << " at " << c.ascent;
        // Stops here on a mismatch because the loop below indexes shape.Segments by the expected
        // count and would read past the end of a shorter list.
        ASSERT_EQ(shape.Segments.size(), c.segments.size()) << c.style;
        for (size_t i = 0; i < c.segments.size(); ++i) {
            EXPECT_EQ(shape.Segments[i].start, c.segments[i].start) << c.style;
            EXPECT_EQ(shape.Segments[i].length, c.segments[i].length) << c.style;
        }
    }
}

TEST(UnderlineGeometryTest, WavesTakeAnEvenPeriodNeverBelowTheSpellingWave)
{
    struct Case
    {
        int32_t style;
        int32_t ascent;
        bool bold;
        int32_t offset, period, amplitude, pen, secondGap;
    };
    // The 8 passed below is the floor of the period: style 27 at ascent 10 is held at 8, while
    // style 11 at ascent 50 has 10 of its own. Bold lifts the amplitude of style 11 from 3 to 4
    // and leaves its pen at 6.
    const Case cases[] = {
        {11, 100, false, 12, 18, 3, 6, 0}, {11, 100, true, 12, 18, 4, 6, 0},
        {27, 100, false, 12, 18, 5, 6, 0}, {43, 100, false, 10, 20, 3, 4, 10},
        {11, 50, false, 6, 10, 2, 3, 0},   {27, 10, false, 1, 8, 2, 1, 0},
    };
    for (const Case &c : cases) {
        const UnderlineShape shape = UnderlineShapeFor(c.style, c.ascent, c.bold, 8);
        ASSERT_EQ(shape.Drawing, UnderlineDrawing::Wave) << c.style;
        EXPECT_EQ(shape.Offset, c.offset) << c.style << " at " << c.ascent;
        EXPECT_EQ(shape.Period, c.period) << c.style << " at " << c.ascent;
        EXPECT_EQ(shape.Amplitude, c.amplitude) << c.style << " at " << c.ascent;
        EXPECT_EQ(shape.Thickness, c.pen) << c.style << " at " << c.ascent;
        EXPECT_EQ(shape.SecondGap, c.secondGap) << c.style << " at " << c.ascent;
    }
    EXPECT_EQ(UnderlineShapeFor(0, 100, false, 4).Drawing, UnderlineDrawing::None);
    EXPECT_EQ(UnderlineShapeFor(5, 100, false, 4).Drawing, UnderlineDrawing::None);
}

TEST(UnderlineGeometryTest, SpellingWavePeriodIsAMultipleOfFour)
{
    EXPECT_EQ(SpellingWavePeriod(96), 4);
    // Scaling 4 by 144/96 would give 6; the result steps in fours, so it is 8 here and still 8 at
    // 192.
    EXPECT_EQ(SpellingWavePeriod(144), 8);
    EXPECT_EQ(SpellingWavePeriod(192), 8);
}

} // namespace
