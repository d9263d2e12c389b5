/*
 * Checks the arithmetic that places the columns of a section within the text width of its page. A
 * section either splits the width evenly or stores a width and gap per column, and the tests
 * follow both ways through geometry, fitting and comparison. A column's extent reaches beyond its
 * text to the middle of the gaps beside it.
 */
#include "document/TSectionFormat.h"

#include <gtest/gtest.h>

namespace {

TSectionFormat EqualColumns(int32_t count, int32_t gap)
{
    TSectionFormat format;
    SetDefaultSectionFormat(format);
    format.ColumnCount = count;
    format.ColumnGap = gap;
    return format;
}

TPageSetup TextWidth(int32_t width)
{
    TPageSetup setup;
    SetDefaultPageSetup(setup);
    setup.TextWidth = width;
    return setup;
}

TEST(TSectionFormat, DefaultsAreOneEqualColumnAndANewPageBreak)
{
    TSectionFormat format;
    SetDefaultSectionFormat(format);
    EXPECT_EQ(format.BreakFlag, sbNewPage);
    EXPECT_EQ(format.ColumnCount, 1);
    EXPECT_EQ(format.EqualWidths, 1);
    EXPECT_EQ(format.ColumnGap, 720);
    EXPECT_EQ(format.LineBetween, 0);
    EXPECT_EQ(format.Columns[63].Width, 0);
}

// For two columns the width is (9360 - 720) / 2 = 4320 and the second starts at 4320 + 720 = 5040.
// Half the gap, 360, puts the border between the extents at 4680.
TEST(TSectionFormat, EqualColumnGeometry)
{
    struct Case
    {
        const char *what;
        int32_t count, gap, textWidth, column;
        TColumnGeometry expected;
    };
    // All gaps together may take 70 % of the width. With three columns that is 6552, so each gap
    // shrinks from 5000 to 3276 and each column gets 2808 / 3 = 936. With 64 columns the divisions
    // round down to 104 and 43, so the last extent ends at 9304 and not at 9360.
    const Case cases[] = {
        {"one column spans the text width", 1, 720, 9360, 0, {0, 9360, 0, 0, 9360}},
        {"two columns, first", 2, 720, 9360, 0, {0, 4320, 720, 0, 4680}},
        {"two columns, second", 2, 720, 9360, 1, {5040, 4320, 720, 4680, 9360}},
        {"gap capped at 70 % of the width", 3, 5000, 9360, 1, {4212, 936, 3276, 2574, 6786}},
        {"odd gap halves round down", 2, 721, 9361, 1, {5041, 4320, 721, 4681, 9361}},
        {"64 columns, first", 64, 720, 9360, 0, {0, 43, 104, 0, 95}},
        {"64 columns, last", 64, 720, 9360, 63, {9261, 43, 104, 9209, 9304}},
        {"a column beyond the count reads as the last",
         2,
         720,
         9360,
         7,
         {5040, 4320, 720, 4680, 9360}},
    };
    for (const Case &c : cases) {
        TColumnGeometry out{};
        int32_t end =
            GetColumnGeometry(EqualColumns(c.count, c.gap), TextWidth(c.textWidth), c.column, out);
        EXPECT_EQ(out.Left, c.expected.Left) << c.what;
        EXPECT_EQ(out.Width, c.expected.Width) << c.what;
        EXPECT_EQ(out.Gap, c.expected.Gap) << c.what;
        EXPECT_EQ(out.ExtentStart, c.expected.ExtentStart) << c.what;
        EXPECT_EQ(out.ExtentEnd, c.expected.ExtentEnd) << c.what;
        EXPECT_EQ(end, out.ExtentEnd) << c.what;
    }
}

// Left edges are summed from the widths and gaps before them, as 3000 + 400 = 3400, and the stored
// left of 0 is not used. An odd gap of 801 is halved to 400 on both sides, which leaves one unit
// between the extents at 5800 and 5801. The last column's gap adds nothing to its extent.
TEST(TSectionFormat, UnequalColumnsUseTheirStoredWidthsAndGaps)
{
    TSectionFormat format = EqualColumns(3, 720);
    format.EqualWidths = 0;
    format.Columns[0] = {0, 3000, 400, 0, 0};
    format.Columns[1] = {0, 2000, 801, 0, 0};
    format.Columns[2] = {0, 2759, 999, 0, 0};
    const TColumnGeometry expected[] = {
        {0, 3000, 400, 0, 3200},
        {3400, 2000, 801, 3200, 5800},
        {6201, 2759, 999, 5801, 8960},
    };
    for (int32_t i = 0; i < 3; ++i) {
        TColumnGeometry out{};
        GetColumnGeometry(format, TextWidth(9360), i, out);
        EXPECT_EQ(out.Left, expected[i].Left) << i;
        EXPECT_EQ(out.Width, expected[i].Width) << i;
        EXPECT_EQ(out.Gap, expected[i].Gap) << i;
        EXPECT_EQ(out.ExtentStart, expected[i].ExtentStart) << i;
        EXPECT_EQ(out.ExtentEnd, expected[i].ExtentEnd) << i;
    }
}

TEST(TSectionFormat, FitColumnWidthsScalesOnlyUnequalColumnsThatMissTheWidth)
{
    TSectionFormat format = EqualColumns(2, 720);
    format.EqualWidths = 0;
    format.Columns[0] = {0, 3000, 360, 0, 0};
    format.Columns[1] = {0, 1000, 5000, 0, 0}; // the last gap does not count
    // The gap of 360 keeps its size, so the widths have to fill 8360 - 360 = 8000. They add up to
    // 4000 and are doubled.
    FitColumnWidthsToTextWidth(format, TextWidth(8360));
    EXPECT_EQ(format.Columns[0].Width, 6000);
    EXPECT_EQ(format.Columns[1].Width, 2000);

    // The widths and the gap now make 8360, so a second call must change nothing.
    TSectionFormat fitting = format;
    FitColumnWidthsToTextWidth(fitting, TextWidth(8360));
    EXPECT_EQ(fitting.Columns[0].Width, 6000);

    // With equal widths the stored values are unused, so even a width that misses the text width
    // stays as it is.
    TSectionFormat equal = EqualColumns(2, 720);
    equal.Columns[0].Width = 100;
    FitColumnWidthsToTextWidth(equal, TextWidth(8360));
    EXPECT_EQ(equal.Columns[0].Width, 100);
}

TEST(TSectionFormat, SameColumnsComparesStoredColumnsOnlyWhenUnequal)
{
    TSectionFormat a = EqualColumns(2, 720);
    TSectionFormat b = a;
    b.Columns[0].Width = 500; // ignored for equal widths
    EXPECT_TRUE(SameColumns(a, b));
    b.ColumnGap = 721;
    EXPECT_FALSE(SameColumns(a, b));
    // From here the stored columns count. Assigning a to b first removes the differences made
    // above, so each check sees a single change.
    a.EqualWidths = b.EqualWidths = 0;
    b = a;
    EXPECT_TRUE(SameColumns(a, b));
    b.Columns[1].Gap = 7;
    EXPECT_FALSE(SameColumns(a, b));
    b = a;
    b.Columns[2].Gap = 7; // beyond the column count
    EXPECT_TRUE(SameColumns(a, b));
}

} // namespace
