// The board's arithmetic: widths, the rows of page buttons, the top-index memory and the
// shade of the reports.
#include "sideboard/board/ControlBoardGeometry.h"
#include "sideboard/board/PanelShadeColor.h"
#include "sideboard/board/TopIndexMemory.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t kButton = 32;
constexpr int32_t kGap = 4;

TEST(ControlBoardGeometryTest, TheMinimumWidthHoldsSevenButtonsAndTheWidthStaysWithinTheMaximum)
{
    EXPECT_EQ(ControlBoardMinWidth(kButton, kGap), 7 * 36 + 4);
    EXPECT_EQ(ControlBoardWidth(0, 256, 960), 256);
    EXPECT_EQ(ControlBoardWidth(100, 256, 960), 356);
    EXPECT_EQ(ControlBoardWidth(5000, 256, 960), 960);
}

TEST(ControlBoardGeometryTest, PageButtonsTakeTheFewestRowsFilledEvenly)
{
    struct Case
    {
        int32_t count;
        int32_t width;
        int32_t rows;
        int32_t perRow;
    };
    const Case cases[] = {
        {11, 256, 2, 6},  // 7 fit: 2 rows of 6 and 5, not 7 and 4
        {7, 256, 1, 7},   //
        {8, 256, 2, 4},   //
        {11, 400, 1, 11}, // 11 fit in (400 - 4) / 36
        {11, 399, 2, 6},  // one pixel short of 11
        {1, 256, 1, 1},   //
        {3, 20, 3, 1},    // too narrow for one button: still one a row
        {3, 0, 3, 1},     //
        {0, 256, 0, 0},   //
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " buttons in " << c.width);
        const TPageButtonRows rows = ArrangePageButtons(c.count, c.width, kButton, kGap);
        EXPECT_EQ(rows.rows, c.rows);
        EXPECT_EQ(rows.perRow, c.perRow);
        if (c.count > 0) {
            EXPECT_EQ(rows.rowWidth, (kButton + kGap) * c.perRow + kGap);
        }
    }
}

TEST(ControlBoardGeometryTest, ARowIsShiftedToStandCentred)
{
    // A row from 4 to 112 in a bar of 252: 4 + 70 on the left, 252 - 182 = 70 on the right.
    EXPECT_EQ(RowCentringShift(252, 4, 112), 68);
    EXPECT_EQ(RowCentringShift(252, 4, 248), 0);
    EXPECT_EQ(RowCentringShift(100, 4, 97), 0); // -1 / 2 is cut towards zero
}

TEST(ControlBoardGeometryTest, TheTopIndexMemoryScrollsTheCurrentItemIntoViewOnce)
{
    struct Case
    {
        const char *name;
        int32_t memory;
        int32_t index;
        int32_t visible;
        int32_t top;
    };
    const Case cases[] = {
        {"a plain top stays", 5, 40, 10, 5},
        {"marked, item above the top", -(5 + 1), 2, 10, 2},
        {"marked, item in view", -(5 + 1), 14, 10, 5},
        {"marked, item just below", -(5 + 1), 15, 10, 6},
        {"marked, item far below", -(0 + 1), 40, 10, 31},
        {"marked, no current item", -(7 + 1), -1, 10, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ResolveTopIndex(c.memory, c.index, c.visible), c.top);
    }
    EXPECT_EQ(MarkTopIndexForScroll(5), -6);
    EXPECT_EQ(MarkTopIndexForScroll(-6), -6) << "marking twice keeps the first row";
    EXPECT_EQ(MarkTopIndexForScroll(0), -1);
}

TEST(ControlBoardGeometryTest, TheShadeIsThePanelColourAtNinetySevenPercentOrGreyWhenDark)
{
    TGuiColors light;
    light.ToolbarBackground = 0x00FF8064; // blue 255, green 128, red 100
    EXPECT_EQ(PanelShadeColorOf(light), 0x00F77C61u);
    TGuiColors dark = light;
    dark.Dark = true;
    EXPECT_EQ(PanelShadeColorOf(dark), 0x00606060u);
}

} // namespace
