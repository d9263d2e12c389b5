/*
 * Checks how sets of paragraph border lines are cleared, stored once each under a number, and
 * compared. InternBorderSet gives equal sets the same number, with 0 for the cleared set, and
 * GetBorderSet leads from the number back to the stored set. What is stored can differ from what
 * was passed in, because spacings are adjusted first, so the tests look sets up in both forms.
 * CompareBorderLines is tested apart from this and decides which of two lines wins.
 */
#include "document/TBorderSet.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The value does not fit a signed 32-bit integer, so as a colour field it is negative; code that
// orders colours must treat it separately.
constexpr int32_t kAuto = static_cast<int32_t>(0xFF000000u);

TBorderSet Cleared()
{
    TBorderSet s;
    ResetBorderSet(s);
    return s;
}

TBorderLine Line(int32_t type, int32_t width = 15, int32_t color = kAuto, int32_t spacing = 80)
{
    // Zero-initialised so that the fields not set below, such as Further, have a known value.
    TBorderLine l{};
    l.Type = type;
    l.Width = width;
    l.Color = color;
    l.Spacing = spacing;
    return l;
}

TEST(TBorderSet, ResetGivesNoLinesWithAutomaticColourAndSpacing80)
{
    TBorderSet s;
    // Fills the set with a non-zero pattern first, so a field that ResetBorderSet left alone would
    // show up.
    std::memset(&s, 0x5A, sizeof s);
    ResetBorderSet(s);
    for (const TBorderLine &l : s.Lines) {
        EXPECT_EQ(l.Type, kNoBorderLine);
        EXPECT_EQ(l.Color, kAuto);
        EXPECT_EQ(l.Spacing, 80);
        EXPECT_EQ(l.Width, 0);
        for (uint8_t b : l.Further)
            EXPECT_EQ(b, 0);
    }
    EXPECT_EQ(InternBorderSet(s), 0);
}

TEST(TBorderSet, InterningClampsSpacingAndMatchesWhatItStored)
{
    struct Case
    {
        const char *name;
        int side;
        int32_t spacing;
        int32_t stored;
    };
    // Spacings are held to 0 through 620: 700 is stored as 620, -40 as 0, and 333 stays.
    const Case cases[] = {
        {"left above range", bsLeft, 700, 620},
        {"bottom below range", bsBottom, -40, 0},
        {"right in range", bsRight, 333, 333},
    };
    for (const Case &c : cases) {
        TBorderSet s = Cleared();
        s.Lines[c.side] = Line(kSingleBorderLine, 17, 0x123456, c.spacing);
        const int32_t n = InternBorderSet(s);
        ASSERT_GT(n, 0) << c.name;
        EXPECT_EQ(GetBorderSet(n)->Lines[c.side].Spacing, c.stored) << c.name;
        // The set still holds its original spacing, 700 in the first case, so the search must
        // compare the adjusted value or it would add a second entry.
        EXPECT_EQ(InternBorderSet(s), n) << c.name;
        // The stored, clamped form finds the same entry.
        EXPECT_EQ(InternBorderSet(*GetBorderSet(n)), n) << c.name;
    }
}

TEST(TBorderSet, BetweenLineTakesTopSpacing)
{
    TBorderSet s = Cleared();
    s.Lines[bsTop] = Line(kSingleBorderLine, 10, 0, 900);
    s.Lines[bsBetween] = Line(kSingleBorderLine, 10, 0, 40);
    const int32_t n = InternBorderSet(s);
    // The between line ignores its own 40 and takes the top line's 900, itself limited to 620. Its
    // own spacing therefore cannot make two sets different, as the 12345 below shows.
    EXPECT_EQ(GetBorderSet(n)->Lines[bsBetween].Spacing, 620);
    s.Lines[bsBetween].Spacing = 12345;
    EXPECT_EQ(InternBorderSet(s), n);
}

TEST(TBorderSet, WhatTakesPartInMatching)
{
    TBorderSet base = Cleared();
    base.Lines[bsLeft] = Line(3, 30, 0xFF, 100);
    const int32_t n = InternBorderSet(base);

    struct Case
    {
        const char *name;
        void (*change)(TBorderSet &);
        bool same;
    };
    // For a side without a line only the absence of the line counts, not its width or spacing.
    // Further takes no part either, so sets that differ only there share one entry.
    const Case cases[] = {
        {"spacing of a no-line", [](TBorderSet &s) { s.Lines[bsRight].Spacing = 5; }, true},
        {"width of a no-line", [](TBorderSet &s) { s.Lines[bsRight].Width = 5; }, true},
        {"further settings", [](TBorderSet &s) { s.Lines[bsLeft].Further[3] = 9; }, true},
        {"width", [](TBorderSet &s) { s.Lines[bsLeft].Width = 31; }, false},
        {"colour", [](TBorderSet &s) { s.Lines[bsLeft].Color = 0xFE; }, false},
        {"spacing", [](TBorderSet &s) { s.Lines[bsLeft].Spacing = 101; }, false},
        {"type", [](TBorderSet &s) { s.Lines[bsLeft].Type = 1; }, false},
    };
    for (const Case &c : cases) {
        TBorderSet s = base;
        c.change(s);
        EXPECT_EQ(InternBorderSet(s) == n, c.same) << c.name;
    }
}

TEST(TBorderSet, UnknownNumbersGiveTheClearedSet)
{
    // Compares pointers: a number outside the table gives the very entry stored under 0, not an
    // equal copy, and not null.
    for (int32_t n : {-32768, -1, 1000000})
        EXPECT_EQ(GetBorderSet(n), GetBorderSet(0)) << n;
}

TEST(TBorderSet, CompareBorderLines)
{
    // Targets for the priority pointers; a null pointer means that the line comes without a
    // priority.
    const uint8_t set = 1, clear = 0;
    constexpr int32_t kUnset = INT32_MIN;
    struct Case
    {
        const char *name;
        TBorderLine a, b;
        const uint8_t *pa, *pb;
        int expected;
    };
    // The result is 1 when a wins, -1 when b wins and 0 for a tie. Type goes before width, so a
    // single line of width 5 beats a double line of width 60. Between lines of equal type and
    // width, the one with its priority set loses, and with equal priorities the darker colour
    // wins.
    const Case cases[] = {
        {"both unset", Line(kUnset), Line(kUnset), nullptr, nullptr, 0},
        {"a set, b unset", Line(3), Line(kUnset), nullptr, nullptr, 1},
        {"a unset, b set", Line(kUnset), Line(3), nullptr, nullptr, -1},
        {"both none", Line(255, 10), Line(255, 40), nullptr, nullptr, 0},
        {"single beats double", Line(1, 5), Line(3, 60), nullptr, nullptr, 1},
        {"double loses to single", Line(3, 60), Line(1, 5), nullptr, nullptr, -1},
        {"other types: b wins", Line(2, 60), Line(3, 5), nullptr, nullptr, -1},
        {"wider wins", Line(3, 20), Line(3, 10), nullptr, nullptr, 1},
        {"narrower loses", Line(3, 10), Line(3, 20), nullptr, nullptr, -1},
        {"priority set on a loses", Line(3), Line(3), &set, &clear, -1},
        {"priority set on b loses", Line(3), Line(3), &clear, &set, 1},
        {"equal priorities fall to colour", Line(3, 15, 0), Line(3, 15, 0), &set, &set, 0},
        {"darker a wins", Line(3, 15, 0x000000), Line(3, 15, 0x00FFFF), nullptr, nullptr, 1},
        {"darker b wins", Line(3, 15, 0xFFFFFF), Line(3, 15, 0x0000FF), nullptr, nullptr, -1},
        {"automatic counts as black", Line(3, 15, kAuto), Line(3, 15, 0x202020), nullptr, nullptr,
         1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CompareBorderLines(c.a, c.b, c.pa, c.pb), c.expected) << c.name;
}

} // namespace
