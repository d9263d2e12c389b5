/*
 * Finds which cells of a table touch on each side. TableCellsOf flattens the rows into geometries
 * with left and right edges and the span of rows a vertical merge covers; BuildCellNeighbors then
 * compares the geometries in pairs. Edges are matched by position with a tolerance, not by cell
 * index, because rows may be divided differently.
 */
#include "dialogs/tables/TCellNeighbors.h"

#include "document/tables/TableGeometry.h"

#include <algorithm>

namespace {

int32_t CellLeft(const TTableRow &row, int32_t k)
{
    // A cell stores only its right edge, so its left one is the right edge of the cell before it,
    // or the row's own left edge for the first cell.
    return k == 0 ? row.LeftEdge : row.Cells[k - 1].RightEdge;
}

int32_t UsedCells(const TTableRow &row)
{
    return std::min(row.CellCount, kMaxTableCells);
}

// The cell of rows[r] continuing a vertical merge under the edge right; -1 when none.
int32_t MergedAwayBelow(const TTableRow &row, int32_t right)
{
    const int32_t k = LastCellWithRightEdge(row, right);
    return IsMergedAwayCell(row, k) ? k : -1;
}

// The rows a cell covers: up to its merge start, down over the cells merged into it.
void FollowMerges(const std::vector<TTableRow> &rows, TableCellGeometry &cell)
{
    const TTableCell &record = rows[cell.Row].Cells[cell.Cell];
    cell.FirstRow = cell.LastRow = cell.Row;
    // With a merge starting in row 0 and continued in rows 1 and 2, the cell in row 2 climbs to
    // FirstRow 0 and stops at MergeStart. An unmerged cell above ends the climb without being
    // counted.
    if (IsMergedAway(record)) {
        while (cell.FirstRow > 0) {
            const TTableRow &above = rows[cell.FirstRow - 1];
            const int32_t k = LastCellWithRightEdge(above, cell.Right);
            if (k < 0 || !above.Cells[k].Merged)
                break;
            --cell.FirstRow;
            if (above.Cells[k].MergeStart)
                break;
        }
    }
    // Goes down while the next row has a merged-away cell ending at the same right edge; the start
    // cell in row 0 of that example reaches LastRow 2.
    while (cell.LastRow + 1 < int32_t(rows.size()) && (record.Merged || record.MergeStart) &&
           MergedAwayBelow(rows[cell.LastRow + 1], cell.Right) >= 0)
        ++cell.LastRow;
}

bool SpansOverlap(const TableCellGeometry &a, const TableCellGeometry &b)
{
    // Both row numbers are inclusive, so spans sharing a single row overlap.
    return a.FirstRow <= b.LastRow && b.FirstRow <= a.LastRow;
}

// Column extents overlap by more than the tolerance of equal edges.
bool ExtentsOverlap(const TableCellGeometry &a, const TableCellGeometry &b)
{
    return b.Left < a.Right - kNearTwips && a.Left < b.Right - kNearTwips;
}

} // namespace

void TCellNeighbors::Add(TCellSide side, int32_t index)
{
    // The bit in sides_ and the list for that side are set together, so a set bit means a list
    // that is not empty.
    sides_ |= uint8_t(1u << side);
    lists_[side].push_back(index);
}

std::vector<TableCellGeometry> TableCellsOf(const std::vector<TTableRow> &rows)
{
    std::vector<TableCellGeometry> cells;
    for (int32_t r = 0; r < int32_t(rows.size()); ++r)
        for (int32_t k = 0; k < UsedCells(rows[r]); ++k) {
            TableCellGeometry cell{r, k, CellLeft(rows[r], k), rows[r].Cells[k].RightEdge};
            FollowMerges(rows, cell);
            cells.push_back(cell);
        }
    return cells;
}

// The indices stored are positions in set, so set must keep its order while the result is in use,
// and a cell left out of set is nobody's neighbor. The tests mirror each other: when b is left of
// a, a is right of b. Time grows with the square of the number of cells.
std::vector<TCellNeighbors> BuildCellNeighbors(const std::vector<TableCellGeometry> &set)
{
    std::vector<TCellNeighbors> neighbors(set.size());
    for (size_t a = 0; a < set.size(); ++a)
        for (size_t b = 0; b < set.size(); ++b) {
            if (a == b)
                continue;
            const TableCellGeometry &A = set[a], &B = set[b];
            const int32_t index = int32_t(b);
            if (SpansOverlap(A, B) && TwipsNearlyEqual(B.Right, A.Left))
                neighbors[a].Add(csLeft, index);
            if (SpansOverlap(A, B) && TwipsNearlyEqual(A.Right, B.Left))
                neighbors[a].Add(csRight, index);
            // Cells of one merge that share the same row span fail this test, so they do not
            // become neighbors of each other.
            if (ExtentsOverlap(A, B) && B.LastRow + 1 == A.FirstRow)
                neighbors[a].Add(csTop, index);
            if (ExtentsOverlap(A, B) && A.LastRow + 1 == B.FirstRow)
                neighbors[a].Add(csBottom, index);
        }
    return neighbors;
}

TCellSide FacingSide(TCellSide side)
{
    // Relies on opposite sides being numbered two apart: side 3 gives 5 % 4 = 1.
    return TCellSide((side + 2) % 4);
}
