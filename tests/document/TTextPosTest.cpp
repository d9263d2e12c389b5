/*
 * Checks ordering, membership, construction, intersection and symmetric difference of text
 * positions and ranges. A position holds paragraph, offset, page and line, but the first two alone
 * decide order and equality. Ranges are half-open: the end is the first position after the
 * content. The helpers P, R and Str build and print the operands, and RangesEqual compares
 * results, so page and line are checked separately where they matter.
 */
#include "document/TTextPos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TTextPos P(int32_t par, int32_t offset)
{
    return TTextPos{par, offset, 0, 0};
}

// The range is zeroed before MakeRange fills it, so page and line have a defined value although R
// is given just paragraphs and offsets.
TTextRange R(int32_t p1, int32_t o1, int32_t p2, int32_t o2)
{
    TTextRange r{};
    MakeRange(p1, o1, p2, o2, r);
    return r;
}

// Prints a square bracket at the start and a round one at the end, to show that the end is
// excluded.
std::string Str(const TTextRange &r)
{
    return "[(" + std::to_string(r.Start.Par) + "," + std::to_string(r.Start.Offset) + "),(" +
           std::to_string(r.End.Par) + "," + std::to_string(r.End.Offset) + "))";
}

TEST(TTextPos, ComparePosOrdersByParagraphThenOffsetIgnoringPageAndLine)
{
    struct Case
    {
        TTextPos a, b;
        int expected;
    };
    const Case cases[] = {
        {{3, 5, 1, 2}, {3, 5, 7, 9}, 0},  {{3, 4, 9, 9}, {3, 5, 0, 0}, -1},
        {{3, 6, 0, 0}, {3, 5, 9, 9}, 1},  {{2, 99, 0, 0}, {3, 0, 0, 0}, -1},
        {{4, 0, 0, 0}, {3, 99, 0, 0}, 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ComparePos(c.a, c.b), c.expected);
        // Swapping the operands must flip the sign and leave 0 as it is, so each case covers both
        // directions.
        EXPECT_EQ(ComparePos(c.b, c.a), -c.expected);
    }
    // Start and end differ in page and line but not in paragraph and offset, and the range still
    // counts as empty.
    TTextRange a{{1, 2, 5, 5}, {1, 2, 6, 6}};
    EXPECT_TRUE(IsRangeEmpty(a));
    EXPECT_TRUE(RangesEqual(a, R(1, 2, 1, 2)));
}

// The two tests differ at the end position: (0,5) is outside 0..5 when half-open and inside when
// closed. An empty range at (3,3) therefore contains nothing half-open, but holds its one point
// when closed.
TEST(TTextPos, PositionInRangeHalfOpenAndClosed)
{
    struct Case
    {
        TTextPos pos;
        TTextRange range;
        bool open, closed;
    };
    const Case cases[] = {
        {P(0, 0), R(0, 0, 0, 5), true, true},   {P(0, 4), R(0, 0, 0, 5), true, true},
        {P(0, 5), R(0, 0, 0, 5), false, true},  {P(0, 6), R(0, 0, 0, 5), false, false},
        {P(1, 0), R(0, 3, 2, 0), true, true},   {P(2, 0), R(0, 3, 2, 0), false, true},
        {P(0, 2), R(0, 3, 2, 0), false, false}, {P(3, 3), R(3, 3, 3, 3), false, true},
        {P(3, 2), R(3, 3, 3, 3), false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsPosInRange(c.pos, c.range), c.open) << Str(c.range) << " " << c.pos.Offset;
        EXPECT_EQ(IsPosInRangeClosed(c.pos, c.range), c.closed)
            << Str(c.range) << " " << c.pos.Offset;
    }
}

TEST(TTextPos, ConstructorsWriteOnlyParagraphAndOffset)
{
    // Page and line start with distinct values, so a builder that overwrote them would be noticed.
    TTextRange r{{9, 9, 4, 5}, {9, 9, 6, 7}};
    // Covers a single character, so the end offset is the start plus one: 7 gives 7..8.
    MakeCharRange(2, 7, r);
    EXPECT_TRUE(RangesEqual(r, R(2, 7, 2, 8)));
    EXPECT_EQ(r.Start.Page, 4);
    EXPECT_EQ(r.End.Line, 7);

    // The run is paragraph 5, offset 3, length 4, so the end offset is 3 + 4 = 7.
    RangeFromRun(TTextRun{5, 3, 4}, r);
    EXPECT_TRUE(RangesEqual(r, R(5, 3, 5, 7)));

    TTextPos pos{8, 8, 2, 3};
    MakeParStartPos(6, pos);
    EXPECT_EQ(pos.Par, 6);
    EXPECT_EQ(pos.Offset, 0);
    EXPECT_EQ(pos.Page, 2);

    // Unlike the builders above, this one resets page and line as well.
    ClearRange(r);
    EXPECT_EQ(r.Start.Page, 0);
    EXPECT_EQ(r.End.Line, 0);
    EXPECT_TRUE(RangesEqual(r, R(0, 0, 0, 0)));
}

// The result takes the later start and the earlier end. For separate ranges these cross: 0..2 and
// 6..9 give start 6 and end 2, so callers must go by the return value before they use the bounds.
TEST(TTextPos, IntersectRanges)
{
    struct Case
    {
        TTextRange a, b;
        bool nonEmpty;
        TTextRange expected;
    };
    const Case cases[] = {
        {R(0, 0, 0, 5), R(0, 5, 1, 0), false, R(0, 5, 0, 5)},
        {R(0, 0, 0, 10), R(0, 5, 0, 15), true, R(0, 5, 0, 10)},
        {R(0, 5, 0, 15), R(0, 0, 0, 10), true, R(0, 5, 0, 10)},
        {R(0, 0, 3, 0), R(1, 2, 1, 4), true, R(1, 2, 1, 4)},
        {R(0, 0, 0, 2), R(0, 6, 0, 9), false, R(0, 6, 0, 2)},
        {R(0, 3, 0, 3), R(0, 0, 0, 9), false, R(0, 3, 0, 3)},
    };
    for (const Case &c : cases) {
        // Filled with sevens so that any field the call leaves unwritten shows up, page and line
        // included.
        TTextRange result{{7, 7, 7, 7}, {7, 7, 7, 7}};
        EXPECT_EQ(IntersectRanges(&result, c.a, c.b), c.nonEmpty) << Str(c.a) << Str(c.b);
        EXPECT_TRUE(RangesEqual(result, c.expected))
            << Str(c.a) << Str(c.b) << " gave " << Str(result);
        EXPECT_EQ(result.Start.Page + result.Start.Line + result.End.Page + result.End.Line, 0);
        // A null result pointer is allowed and asks just whether the ranges share anything.
        EXPECT_EQ(IntersectRanges(nullptr, c.a, c.b), c.nonEmpty);
    }
}

// Yields what lies in exactly one of the two ranges, as up to two pieces in document order
// whichever operand comes first. 0..10 and 5..15 give 0..5 and 10..15. Where starts or ends
// coincide, the piece on that side is empty and is not counted, and an empty operand returns the
// other range whole.
TEST(TTextPos, RangeSymmetricDifference)
{
    struct Case
    {
        TTextRange a, b;
        std::vector<TTextRange> expected;
    };
    const Case cases[] = {
        {R(0, 0, 0, 0), R(1, 1, 1, 1), {}},
        {R(0, 2, 0, 8), R(0, 2, 0, 8), {}},
        {R(0, 3, 0, 3), R(0, 2, 0, 8), {R(0, 2, 0, 8)}},
        {R(0, 2, 0, 8), R(0, 3, 0, 3), {R(0, 2, 0, 8)}},
        // overlapping, either order
        {R(0, 0, 0, 10), R(0, 5, 0, 15), {R(0, 0, 0, 5), R(0, 10, 0, 15)}},
        {R(0, 5, 0, 15), R(0, 0, 0, 10), {R(0, 0, 0, 5), R(0, 10, 0, 15)}},
        // one inside the other
        {R(0, 0, 0, 20), R(0, 5, 0, 10), {R(0, 0, 0, 5), R(0, 10, 0, 20)}},
        // disjoint and touching ranges come back as they are
        {R(0, 8, 0, 9), R(0, 1, 0, 2), {R(0, 1, 0, 2), R(0, 8, 0, 9)}},
        {R(0, 0, 0, 5), R(0, 5, 1, 0), {R(0, 0, 0, 5), R(0, 5, 1, 0)}},
        // equal ends
        {R(0, 0, 0, 10), R(0, 3, 0, 10), {R(0, 0, 0, 3)}},
        {R(0, 3, 0, 10), R(0, 0, 0, 10), {R(0, 0, 0, 3)}},
        // equal starts
        {R(0, 0, 0, 4), R(0, 0, 2, 0), {R(0, 4, 2, 0)}},
        {R(0, 0, 2, 0), R(0, 0, 0, 4), {R(0, 4, 2, 0)}},
    };
    for (const Case &c : cases) {
        TTextRange out[2]{};
        const int n = RangeSymmetricDifference(out[0], out[1], c.a, c.b);
        // Stops the test on a wrong count, because the loop below indexes the expected pieces up
        // to n.
        ASSERT_EQ(n, static_cast<int>(c.expected.size())) << Str(c.a) << Str(c.b);
        for (int i = 0; i < n; ++i)
            EXPECT_TRUE(RangesEqual(out[i], c.expected[i]))
                << Str(c.a) << Str(c.b) << " part " << i << " gave " << Str(out[i]);
    }
}

} // namespace
