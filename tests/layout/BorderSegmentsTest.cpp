/*
 * Checks how table border segments are merged and drawn. Each test adds segments as direction,
 * line, position, start and end; Merged then settles overlaps for one direction. Draw passes that
 * result to DrawBorderSegments with callbacks that record rectangles instead of painting, so the
 * expected values are plain box coordinates.
 */
#include "layout/tables/BorderSegments.h"

#include <gtest/gtest.h>

namespace {

// Widths in pixels stand in for twips here: thickness() returns the width.
TBorderLine Line(int32_t width, int32_t color = 0)
{
    TBorderLine line{};
    line.Width = width;
    line.Type = kSingleBorderLine;
    line.Color = color;
    return line;
}

struct Drawn
{
    TRect rect;
    int32_t width;
};

std::vector<Drawn> Draw(const BorderSegments &segments, bool vertical)
{
    std::vector<Drawn> drawn;
    DrawBorderSegments(
        segments.Merged(vertical), vertical, 100, 40,
        [](const TBorderLine &line) { return line.Width; },
        [&](const TRect &rect, const TBorderLine &line) {
            drawn.push_back({rect, line.Width});
        });
    return drawn;
}

TEST(BorderSegmentsTest, TheThickerBorderOfASharedEdgeWins)
{
    // Both insertion orders are tried, so the result can't depend on which cell adds its border
    // first.
    for (bool thickFirst : {true, false}) {
        BorderSegments segments;
        // Cell 1's right border and cell 2's left border on x = 50.
        segments.Add(true, Line(thickFirst ? 3 : 1), 50, 0, 40);
        segments.Add(true, Line(thickFirst ? 1 : 3), 50, 0, 40);
        const std::vector<Drawn> drawn = Draw(segments, true);
        ASSERT_EQ(drawn.size(), 1u) << thickFirst;
        EXPECT_EQ(drawn[0].width, 3);
        // The 3-pixel line is centred on x = 50: it starts at 50 - 3 / 2 = 49 and ends before 52.
        EXPECT_EQ(drawn[0].rect, (TRect{49, 0, 52, 40}));
    }
}

TEST(BorderSegmentsTest, AWeakerBorderIsSplitAroundAStrongerOne)
{
    BorderSegments segments;
    segments.Add(false, Line(1), 10, 0, 100);
    segments.Add(false, Line(2), 10, 30, 60);
    const std::vector<BorderSegment> merged = segments.Merged(false);
    ASSERT_EQ(merged.size(), 3u);
    const std::pair<int32_t, int32_t> spans[] = {{0, 30}, {30, 60}, {60, 100}};
    const int32_t widths[] = {1, 2, 1};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(merged[i].Start, spans[i].first) << i;
        EXPECT_EQ(merged[i].End, spans[i].second) << i;
        EXPECT_EQ(merged[i].Line.Width, widths[i]) << i;
    }
}

TEST(BorderSegmentsTest, EqualNeighboursJoinAndDifferentOnesStay)
{
    BorderSegments segments;
    segments.Add(false, Line(1), 0, 0, 50);
    segments.Add(false, Line(1), 0, 50, 100);
    // Same width but another colour, so this segment must not join its neighbour at position 20,
    // while the equal pair at position 0 becomes one span from 0 to 100.
    segments.Add(false, Line(1, 0xFF), 20, 0, 50);
    segments.Add(false, Line(1), 20, 50, 100);
    const std::vector<BorderSegment> merged = segments.Merged(false);
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ(merged[0].End, 100);
    EXPECT_EQ(merged[1].End, 50);
    EXPECT_TRUE(segments.Merged(true).empty());
}

TEST(BorderSegmentsTest, DrawingStaysInsideTheBox)
{
    BorderSegments segments;
    segments.Add(false, Line(3), 0, -5, 140); // the top edge, beyond both ends
    segments.Add(false, Line(4), 40, 10, 20); // the bottom edge
    const std::vector<Drawn> drawn = Draw(segments, false);
    ASSERT_EQ(drawn.size(), 2u);
    // Centred on y = 0 the line would start at -1; it is shifted inside at full thickness, and its
    // ends are cut to 0 and 100.
    EXPECT_EQ(drawn[0].rect, (TRect{0, 0, 100, 3}));
    // Centred on y = 40 it would cover 38 to 42; it moves up to 36 to 40 instead of getting
    // thinner.
    EXPECT_EQ(drawn[1].rect, (TRect{10, 36, 20, 40}));
}

} // namespace
