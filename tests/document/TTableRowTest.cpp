// Table row records: their reader defaults, cell borders copied, and columns spread
// evenly or scaled to the first row's relative width.
#include "document/tables/TTableRow.h"
#include "document/tables/TableGeometry.h"
#include "tests/support/RowEdges.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Starts from the reader's defaults and overrides the left edge, the relative width and the cells.
// The edges are absolute positions, not cell widths, so left 1000 with edges 4000 and 7000 gives
// two cells of 3000.
TTableRow MakeRow(int32_t left, std::vector<int32_t> edges, int32_t relativeWidth = 0)
{
    TTableRow row;
    InitTableRow(row);
    row.LeftEdge = left;
    row.RelativeWidth = relativeWidth;
    for (int32_t edge : edges) {
        // The cell gets its defaults before its edge, because InitCellRecord resets RightEdge to
        // the unset value and would wipe an edge written earlier.
        InitCellRecord(row.Cells[row.CellCount]);
        row.Cells[row.CellCount++].RightEdge = edge;
    }
    return row;
}

constexpr int32_t U = kUnsetTableValue;

// One unset edge is enough to spread the whole row: with left edge 500, edges unset and 2000 and a
// total of 9000, each cell gets 4500, so the set 2000 is replaced too and the edges become 5000
// and 9500.
TEST(TTableRow, DistributeColumnsEvenly)
{
    struct Case
    {
        const char *name;
        std::vector<TTableRow> rows;
        // The width shared out among the cells, and also the base that a relative width is taken
        // of; 2500 stands for 50 %, so 5000 would be the full width.
        int32_t total;
        bool keepWidths;
        std::vector<std::vector<int32_t>> edges; // per row: left edge, then right edges
    };
    const Case cases[] = {
        {"three unset cells", {MakeRow(0, {U, U, U})}, 9000, false, {{0, 3000, 6000, 9000}}},
        {"from the row's left edge", {MakeRow(500, {U, 2000})}, 9000, false, {{500, 5000, 9500}}},
        {"set edges stay", {MakeRow(0, {1000, 2000})}, 9000, false, {{0, 1000, 2000}}},
        // 50 % of 9000 is 4500: the table 0..6000 is scaled by 4500/6000 about its left.
        {"scaled to the relative width",
         {MakeRow(0, {3000, 6000}, 2500), MakeRow(0, {2000, 6000}, 2500)},
         9000,
         false,
         {{0, 2250, 4500}, {0, 1500, 4500}}},
        {"rows without relative width keep theirs",
         {MakeRow(0, {3000, 6000}, 2500), MakeRow(0, {3000, 6000})},
         9000,
         false,
         {{0, 2250, 4500}, {0, 3000, 6000}}},
        {"about the leftmost edge",
         {MakeRow(1000, {4000, 7000}, 2500)},
         9000,
         false,
         {{1000, 3250, 5500}}},
        {"moves within 3 twips are left out", {MakeRow(0, {4502}, 2500)}, 9000, false, {{0, 4502}}},
        {"keeping widths", {MakeRow(0, {3000, 6000}, 2500)}, 9000, true, {{0, 3000, 6000}}},
    };
    for (const Case &c : cases) {
        // Works on a copy, since the call writes the new edges into the rows and the cases are
        // const. The pointers collected next point into this vector, so it must not grow after
        // that.
        std::vector<TTableRow> rows = c.rows;
        std::vector<TTableRow *> pointers;
        for (TTableRow &row : rows)
            pointers.push_back(&row);
        DistributeColumnsEvenly(pointers, c.total, c.keepWidths);
        for (size_t r = 0; r < rows.size(); ++r)
            EXPECT_EQ(RowEdges(rows[r]), c.edges[r]) << c.name << " row " << r;
        // A second run changes nothing: the rows remember the width they were given.
        DistributeColumnsEvenly(pointers, c.total, c.keepWidths);
        for (size_t r = 0; r < rows.size(); ++r)
            EXPECT_EQ(RowEdges(rows[r]), c.edges[r]) << c.name << " again, row " << r;
    }
}

TEST(TTableRow, ReaderDefaultsAndCopiedBorders)
{
    TTableCell cell;
    InitCellRecord(cell);
    EXPECT_EQ(cell.RightEdge, kUnsetTableValue);
    EXPECT_EQ(cell.Margins[csBottom], kUnsetTableValue);
    EXPECT_EQ(cell.Borders[csLeft].Color, kNoCellBackground);
    EXPECT_EQ(cell.Borders[csLeft].Type, 0); // not set: the row's line decides
    EXPECT_EQ(cell.Background, kNoCellBackground);
    EXPECT_EQ(cell.ShadingPercent, kUnsetTableValue);

    // Copied from the defaulted cell, so the top border and the background are the two things that
    // differ, and the checks below can tell which of them was carried over.
    TTableCell source = cell;
    source.Borders[csTop] = {30, kSingleBorderLine, 0x0000FF, 0, {}};
    source.Background = 0x00FF00;
    CopyCellBorders(cell, source);
    EXPECT_EQ(cell.Borders[csTop].Width, 30);
    EXPECT_EQ(cell.Background, kNoCellBackground); // only the borders
}

} // namespace
