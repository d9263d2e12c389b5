// The row records a table drag leaves, on rows of cells 1000, 2000 and 1000 twips wide
// from the left edge 0: the border's neighbours, Shift and Ctrl drags and their limits,
// a bottom border and a moved or resized table.
#include "editing/tables/TableDragRows.h"
#include "tests/support/RowEdges.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// Builds a row from its edges, left to right: the first is the row's left edge and each further
// one closes a cell, so four edges make three cells. At least one edge is needed. A negative
// height is exact, a positive one a minimum and 0 automatic.
TTableRow Row(std::vector<int32_t> edges, int32_t height = 0)
{
    TTableRow row{};
    row.LeftEdge = edges.front();
    row.CellCount = int32_t(edges.size()) - 1;
    for (size_t i = 1; i < edges.size(); ++i)
        row.Cells[i - 1].RightEdge = edges[i];
    row.Height = height;
    return row;
}

const std::vector<int32_t> kEdges{0, 1000, 3000, 4000};

// The cells on both sides of a boundary, -1 where there is none. A border 3 twips off, at 2997 or
// 3003, still finds the boundary at 3000; one at 3004 is too far away and gives -1 twice.
TEST(TableDragRows, FindBorderCellsTakesTheBoundaryWithinFourTwips)
{
    const struct
    {
        int32_t border;
        int32_t left, right;
    } cases[] = {
        {0, -1, 0}, {1000, 0, 1}, {3003, 1, 2}, {2997, 1, 2}, {4000, 2, -1}, {3004, -1, -1},
    };
    const TTableRow row = Row(kEdges);
    for (const auto &c : cases) {
        const TBorderCells cells = FindBorderCells(row, c.border);
        EXPECT_EQ(cells.Left, c.left) << c.border;
        EXPECT_EQ(cells.Right, c.right) << c.border;
    }
}

TEST(TableDragRows, ModesMoveTheBoundaryTheRightSideOrRescaleBothSides)
{
    const struct
    {
        const char *what;
        int32_t border;
        int32_t delta;
        TBorderDragMode mode;
        std::vector<bool> selected;
        std::vector<int32_t> edges;
    } cases[] = {
        {"neighbours only", 1000, 200, bdmBoundary, {}, {0, 1200, 3000, 4000}},
        {"row's left edge", 0, -100, bdmBoundary, {}, {-100, 1000, 3000, 4000}},
        {"cells to the right follow", 1000, 200, bdmShiftRight, {}, {0, 1200, 3200, 4200}},
        {"from the left edge all follow", 0, 300, bdmShiftRight, {}, {300, 1300, 3300, 4300}},
        {"rescaled, width kept", 1000, 200, bdmScale, {}, {0, 1200, 3067, 4000}},
        {"rescaled leftwards", 1000, -300, bdmScale, {}, {0, 700, 2900, 4000}},
        {"only the marked cell of a side",
         1000,
         200,
         bdmScaleSelected,
         {false, false, true},
         {0, 1200, 3200, 4000}},
        {"marks ignored without Ctrl's selection",
         1000,
         200,
         bdmScale,
         {false, false, true},
         {0, 1200, 3067, 4000}},
        {"no boundary there", 2500, 200, bdmShiftRight, {}, kEdges},
    };
    for (const auto &c : cases) {
        // MoveRowBorder changes the row in place, so each case starts from a new one.
        TTableRow row = Row(kEdges);
        MoveRowBorder(row, c.border, c.delta, c.mode, c.selected);
        EXPECT_EQ(RowEdges(row), c.edges) << c.what;
    }
}

TEST(TableDragRows, LimitsKeepEveryCellAtLeast180Twips)
{
    // Its middle cell is only 400 wide, which makes it the first to reach the minimum.
    const TTableRow narrow = Row({0, 1000, 1400, 4000});
    const struct
    {
        const char *what;
        std::vector<TTableRow> rows;
        int32_t border;
        int32_t delta;
        int32_t limited;
    } cases[] = {
        {"within reach", {Row(kEdges)}, 1000, 2000, 2000},
        // 3000 - 3000 x 180 / 1000: the 1000-twip cell ends at 180.
        {"right side shrinks", {Row(kEdges)}, 1000, 2600, 2460},
        {"left side shrinks", {Row(kEdges)}, 1000, -900, -820},
        {"the narrowest row decides", {Row(kEdges), narrow}, 1000, 2000, 1650},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LimitScaledDelta(c.rows, c.border, c.delta), c.limited) << c.what;

    // Here only the two neighbours change, so their own widths count: 1000 - 180 = 820 to the left
    // and 2000 - 180 = 1820 to the right. The narrow row lowers the latter to 400 - 180 = 220.
    EXPECT_EQ(BorderDeltaLimits({Row(kEdges)}, 1000), (TPoint{-820, 1820}));
    EXPECT_EQ(BorderDeltaLimits({Row(kEdges), narrow}, 1000), (TPoint{-820, 220}));
    // At an outer edge one neighbour is missing, and that direction has no limit.
    EXPECT_EQ(BorderDeltaLimits({Row(kEdges)}, 4000), (TPoint{-820, INT32_MAX}));
    EXPECT_EQ(BorderDeltaLimits({Row(kEdges)}, 0), (TPoint{INT32_MIN, 820}));
}

TEST(TableDragRows, BottomBorderSetsTheHeightByItsKind)
{
    const struct
    {
        const char *what;
        int32_t height;
        bool merged;
        int32_t dragged;
        bool down;
        int32_t result;
    } cases[] = {
        {"exact stays exact", -500, false, 800, true, -800},
        {"at least stays at least", 300, false, 200, false, 200},
        {"automatic set when dragged down", 0, false, 600, true, 600},
        {"automatic kept when dragged up", 0, false, 200, false, 0},
        {"merged row keeps 180", 400, true, 100, false, 180},
        {"unmerged row may go lower", 400, false, 100, false, 100},
    };
    for (const auto &c : cases) {
        TTableRow row = Row(kEdges, c.height);
        // The flag is set on all cells of the row, so the test says nothing about rows merged in
        // part.
        for (int32_t i = 0; i < row.CellCount; ++i)
            row.Cells[i].Merged = c.merged;
        SetDraggedRowHeight(row, c.dragged, c.down);
        EXPECT_EQ(row.Height, c.result) << c.what;
    }
}

TEST(TableDragRows, MovedRowsAreLeftAlignedAndResizedRowsScaleAboutTheLeft)
{
    TTableRow moved = Row(kEdges);
    // Starts with another alignment to show that the shift resets it to 0, besides adding 360 to
    // every edge.
    moved.Alignment = 1;
    ShiftTableRow(moved, 360);
    EXPECT_EQ(moved.Alignment, 0);
    EXPECT_EQ(RowEdges(moved), (std::vector<int32_t>{360, 1360, 3360, 4360}));

    TTableRow resized = Row({500, 1500, 3500, 4500});
    // Distances from 500 grow by half: the edge at 1500 goes to 500 + 1000 x 1.5 = 2000, and the
    // one at 4500 to 6500.
    ScaleTableRow(resized, 500, 1.5);
    EXPECT_EQ(RowEdges(resized), (std::vector<int32_t>{500, 2000, 5000, 6500}));
}

} // namespace
