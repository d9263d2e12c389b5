// The Columns dialog's rules on a US Letter page with one-inch margins (text width 9360).
#include "docwindow/dialogs/ColumnEditModel.h"

#include <gtest/gtest.h>

namespace {

// In twips: a page 8.5 inches wide less two margins of 1 inch leaves 6.5 inches, and 6.5 x 1440 =
// 9360.
constexpr int32_t kTextWidth = 9360;

class ColumnEditModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetDefaultPageSetup(setup);
        setup.TextWidth = kTextWidth;
        SetDefaultSectionFormat(format);
    }

    // Hands the model its starting format and page, so a test sets up format before this call and
    // reads what its edits did from model.EditFormat.
    void Open() { model.Init(format, setup); }
    // The widths need not fill the page: {3000, 5000} with one gap of 360 takes 8360 of the 9360.
    // The last column gets a gap as well, although no column follows it.
    void OpenUnequal(std::initializer_list<int32_t> widths)
    {
        format.ColumnCount = static_cast<int32_t>(widths.size());
        format.EqualWidths = 0;
        int i = 0;
        for (int32_t width : widths) {
            format.Columns[i].Width = width;
            // The index moves on here, so the width above must be set first to land in the same
            // column.
            format.Columns[i++].Gap = 360;
        }
        Open();
    }

    TPageSetup setup{};
    TSectionFormat format{};
    ColumnEditModel model;
};

TEST_F(ColumnEditModelTest, SectionsThatDifferShowAnEmptyCountAndGreyBoxes)
{
    format.ColumnCount = kUnsetSectionValue; // one section with 1 column, one with 2
    format.LineBetween = kUnsetSectionValue;
    format.EqualWidths = kUnsetSectionValue;
    Open();
    ColumnControls c = model.Controls();
    EXPECT_FALSE(c.CountKnown);
    EXPECT_EQ(c.LineBetween, kCheckGrey);
    EXPECT_EQ(c.EqualWidth, kCheckGrey);
    EXPECT_FALSE(c.WidthAreaShown) << "until a count is chosen";
    model.CountTyped(2);
    c = model.Controls();
    EXPECT_TRUE(c.WidthAreaShown);
    // Only the sum is checked, so the test does not depend on how the model shares the width
    // between the two columns and the gap.
    EXPECT_EQ(c.Rows[0].Width + c.Rows[0].Spacing + c.Rows[1].Width, kTextWidth);
}

TEST_F(ColumnEditModelTest, TypingOneActsAsThePresetOne)
{
    OpenUnequal({3000, 5000});
    model.LineBetweenSet(true);
    model.CountTyped(1);
    EXPECT_EQ(model.EditFormat.ColumnCount, 1);
    EXPECT_EQ(model.EditFormat.EqualWidths, 1);
    // OpenUnequal writes 360 into each column's own Gap, while equal columns take their spacing
    // from ColumnGap.
    EXPECT_EQ(model.EditFormat.ColumnGap, 720);
    EXPECT_EQ(model.EditFormat.LineBetween, 1) << "line between kept";
    const ColumnControls c = model.Controls();
    EXPECT_TRUE(c.PresetFramed[cpOne]);
    // The control is hidden but the format still holds 1, so hiding must not clear the value.
    EXPECT_FALSE(c.LineBetweenShown);
    EXPECT_FALSE(c.EqualWidthShown);
    EXPECT_EQ(c.Rows[0].Width, kTextWidth) << "one column is the text width";
    EXPECT_FALSE(c.Rows[0].WidthEnabled);
}

TEST_F(ColumnEditModelTest, RaisingTheCountLaysUnequalColumnsOutEquallyFirst)
{
    OpenUnequal({3000, 5640});
    model.CountTyped(4);
    const int32_t width = model.EditFormat.Columns[0].Width;
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(model.EditFormat.Columns[i].Width, width) << i;
    EXPECT_EQ(model.EditFormat.EqualWidths, 0) << "still unequal, so each can be edited";
    // Nothing is scrolled, so row 1 is Columns[1]. Its neighbour keeping the old width shows that
    // unequal columns are edited one at a time.
    model.WidthTyped(1, 1000);
    EXPECT_EQ(model.EditFormat.Columns[1].Width, 1000);
    EXPECT_EQ(model.EditFormat.Columns[2].Width, width);
    model.CountTyped(3); // fewer columns only cut the count
    EXPECT_EQ(model.EditFormat.Columns[1].Width, 1000);
}

TEST_F(ColumnEditModelTest, AnEqualWidthSetsTheSpacing)
{
    format.ColumnCount = 3;
    Open();
    struct Case
    {
        int32_t width, spacing;
    };
    // The spacing is what three columns leave over, shared by two gaps: 9360 - 3 x 2880 = 720, so
    // 360 each. At 3120 nothing is left, and at 4000 the columns pass the text width by 2640,
    // where the spacing stops at 0 and does not go negative.
    for (const Case &c : {Case{2880, (kTextWidth - 2880 * 3) / 2}, Case{3120, 0}, Case{4000, 0}}) {
        model.WidthTyped(0, c.width);
        EXPECT_EQ(model.EditFormat.ColumnGap, c.spacing) << c.width;
    }
    const ColumnControls controls = model.Controls();
    EXPECT_TRUE(controls.Rows[0].WidthEnabled);
    EXPECT_FALSE(controls.Rows[1].WidthEnabled) << "equal columns follow the first";
    EXPECT_FALSE(controls.Rows[2].SpacingShown) << "no spacing after the last column";
}

TEST_F(ColumnEditModelTest, FiveUnequalColumnsScrollToShowTheLastThree)
{
    OpenUnequal({1000, 1200, 1400, 1600, 1800});
    ColumnControls c = model.Controls();
    EXPECT_TRUE(c.ScrollShown);
    EXPECT_TRUE(c.ScrollEnabled);
    // Five columns in three rows leave two steps to scroll.
    EXPECT_EQ(c.ScrollRange, 2);
    model.Scrolled(2);
    c = model.Controls();
    // Column counts from one and the format's array from zero: scrolled by 2, the first row shows
    // column 3, which is Columns[2] with its width of 1400.
    EXPECT_EQ(c.Rows[0].Column, 3);
    EXPECT_EQ(c.Rows[2].Column, 5);
    EXPECT_EQ(c.Rows[0].Width, 1400);
    model.WidthTyped(0, 1500);
    EXPECT_EQ(model.EditFormat.Columns[2].Width, 1500) << "the row's column, not the first";
    model.EqualWidthSet(true);
    EXPECT_EQ(model.Controls().Rows[0].Column, 1) << "equal columns show from the first";
}

TEST_F(ColumnEditModelTest, APresetIsFramedOnceTheColumnsEqualIt)
{
    format.ColumnCount = 2;
    format.ColumnGap = 360;
    Open();
    // The count alone does not frame a preset: two equal columns with a gap of 360 still differ
    // from it until the spacing becomes 720.
    EXPECT_FALSE(model.Controls().PresetFramed[cpTwo]);
    model.SpacingTyped(0, 720);
    EXPECT_TRUE(model.Controls().PresetFramed[cpTwo]);
    model.PresetChosen(cpLeft);
    const ColumnControls c = model.Controls();
    EXPECT_TRUE(c.PresetFramed[cpLeft]);
    EXPECT_FALSE(c.PresetFramed[cpTwo]);
    // 9360 less the gap of 720 is 8640, split one to two: 2880 and 5760.
    EXPECT_EQ(c.Rows[0].Width, (kTextWidth - 720) / 3);
    EXPECT_EQ(c.Rows[1].Width, (kTextWidth - 720) * 2 / 3);
}

TEST_F(ColumnEditModelTest, OkNeedsValidEditsAndFitsUnequalWidths)
{
    OpenUnequal({3000, 3000});
    const ColumnControls c = model.Controls();
    // With two columns the third row has no column, so its false flags do not count either.
    EXPECT_TRUE(ColumnEditsValid(c, true, {true, true, false}, {true, false, false}))
        << "the last column's spacing is not asked";
    EXPECT_FALSE(ColumnEditsValid(c, false, {true, true, true}, {true, true, true}));
    EXPECT_FALSE(ColumnEditsValid(c, true, {true, false, true}, {true, true, true}));
    const TSectionFormat result = model.Result();
    EXPECT_EQ(result.BreakFlag, 255);
    // The widths went in as 3000 + 360 + 3000 = 6360, so Result has to spread the missing 3000
    // before the columns fill the text width.
    EXPECT_EQ(result.Columns[0].Width + result.Columns[0].Gap + result.Columns[1].Width,
              kTextWidth);
}

} // namespace
