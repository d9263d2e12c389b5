/*
 * Resolves the column edges and shared border widths of a table's rows and stores them in the row
 * records. ResolveTableColumns first asks whether the records still match the width and the order
 * of rows; if not, it distributes the columns, collapses the borders between cells of a row, then
 * settles merged cells and the boundaries between rows. These steps build on each other and must
 * keep their order.
 */
#include "layout/tables/TableColumns.h"

#include "document/TDoc.h"
#include "document/tables/TTableRow.h"
#include "document/tables/TableGeometry.h"
#include "document/tables/TableQueries.h"

#include <algorithm>

namespace {

// The loops over Cells below take their bound from here, so a record's count cannot lead them past
// kMaxTableCells.
int32_t CellCount(const TTableRow &row)
{
    return std::clamp(row.CellCount, 0, kMaxTableCells);
}

bool IsCached(int32_t width, const std::vector<TableRowInfo> &rows)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        const TTableRow &row = *rows[i].Record;
        const ObjectHandle previous = i > 0 ? rows[i - 1].Handle : kNoHandle;
        const ObjectHandle next = i + 1 < rows.size() ? rows[i + 1].Handle : kNoHandle;
        // The stored neighbours show when a row was added, removed or moved, even if no row's own
        // record changed. One stale row makes the whole table resolve again.
        if (row.ColumnsChanged || row.ResolvedWidth != width || row.PreviousRow != previous ||
            row.NextRow != next)
            return false;
    }
    return true;
}

int32_t EffectiveWidth(const TBorderLine &line)
{
    return line.Type == kNoBorderLine ? 0 : std::max(line.Width, 0);
}

void CollapseVerticalEdges(TTableRow &row)
{
    const int32_t n = CellCount(row);
    for (int32_t k = 0; k < n; ++k) {
        TTableCell &cell = row.Cells[k];
        for (int side = csLeft; side <= csBottom; ++side)
            cell.EffectiveWidths[side] = EffectiveWidth(cell.Borders[side]);
    }
    // A second pass, because a cell needs the finished widths of its left neighbour. A right
    // border of 30 beside a left border of 45 makes both collapsed widths 45, while the effective
    // widths stay 30 and 45.
    for (int32_t k = 0; k < n; ++k) {
        TTableCell &cell = row.Cells[k];
        cell.CollapsedLeftWidth = cell.EffectiveWidths[csLeft];
        cell.CollapsedRightWidth = cell.EffectiveWidths[csRight];
        if (k > 0) {
            TTableCell &left = row.Cells[k - 1];
            const int32_t shared =
                std::max(left.EffectiveWidths[csRight], cell.EffectiveWidths[csLeft]);
            left.CollapsedRightWidth = cell.CollapsedLeftWidth = shared;
        }
    }
}

// The cell of row at the left edge x that continues a merge; -1 when none.
int32_t MergedCellAt(const TTableRow &row, int32_t x)
{
    for (int32_t k = 0; k < CellCount(row); ++k) {
        // Cells are matched by their left edge and not by index, since rows may have different
        // numbers of cells.
        const int32_t left = k == 0 ? row.LeftEdge : row.Cells[k - 1].RightEdge;
        if (TwipsNearlyEqual(left, x))
            return IsMergedAwayCell(row, k) ? k : -1;
    }
    return -1;
}

// Continuing cells show no border above or below; the last one takes the bottom border
// of the cell the merge began in.
void ResolveMerges(const std::vector<TableRowInfo> &rows)
{
    for (size_t i = 0; i < rows.size(); ++i) {
        TTableRow &row = *rows[i].Record;
        for (int32_t k = 0; k < CellCount(row); ++k) {
            if (!row.Cells[k].MergeStart)
                continue;
            const int32_t x = k == 0 ? row.LeftEdge : row.Cells[k - 1].RightEdge;
            TTableCell *last = nullptr;
            // The walk stops at the first row without a continuing cell at x. For a merge over
            // rows 0 to 2 it clears the top and bottom widths in rows 1 and 2, then row 2 takes
            // the bottom width of row 0's cell.
            for (size_t j = i + 1; j < rows.size(); ++j) {
                const int32_t m = MergedCellAt(*rows[j].Record, x);
                if (m < 0)
                    break;
                last = &rows[j].Record->Cells[m];
                last->EffectiveWidths[csTop] = last->EffectiveWidths[csBottom] = 0;
            }
            if (last)
                last->EffectiveWidths[csBottom] = row.Cells[k].EffectiveWidths[csBottom];
        }
    }
}

int32_t WidestOf(const TTableRow &row, int side)
{
    int32_t widest = 0;
    for (int32_t k = 0; k < CellCount(row); ++k)
        widest = std::max(widest, row.Cells[k].EffectiveWidths[side]);
    return widest;
}

// Cells that continue a merge keep showing no border across the rows they join.
void SetAll(TTableRow &row, int side, int32_t width)
{
    for (int32_t k = 0; k < CellCount(row); ++k)
        if (!IsMergedAwayCell(row, k))
            row.Cells[k].EffectiveWidths[side] = width;
}

void ResolveRowBoundaries(const std::vector<TableRowInfo> &rows)
{
    // There is one boundary more than there are rows: the first has no upper row, the last no
    // lower one. Bottoms of 10 and 20 above tops of 15 make 20 the width on both sides.
    for (size_t i = 0; i <= rows.size(); ++i) {
        TTableRow *upper = i > 0 ? rows[i - 1].Record : nullptr;
        TTableRow *lower = i < rows.size() ? rows[i].Record : nullptr;
        const int32_t width =
            std::max(upper ? WidestOf(*upper, csBottom) : 0, lower ? WidestOf(*lower, csTop) : 0);
        if (upper)
            SetAll(*upper, csBottom, width);
        if (lower)
            SetAll(*lower, csTop, width);
    }
}

} // namespace

int32_t ResolveTableColumns(int32_t width, const std::vector<TableRowInfo> &rows)
{
    if (rows.empty())
        return 0;
    if (!IsCached(width, rows)) {
        std::vector<TTableRow *> records;
        records.reserve(rows.size());
        for (const TableRowInfo &row : rows)
            records.push_back(row.Record);
        DistributeColumnsEvenly(records, width, false);
        for (size_t i = 0; i < rows.size(); ++i) {
            TTableRow &row = *rows[i].Record;
            row.PreviousRow = i > 0 ? rows[i - 1].Handle : kNoHandle;
            row.NextRow = i + 1 < rows.size() ? rows[i + 1].Handle : kNoHandle;
            CollapseVerticalEdges(row);
        }
        // Must come before the row boundaries: it copies the bottom width of the cell a merge
        // began in, which ResolveRowBoundaries then replaces by the width of that row's own
        // boundary. It also writes into later rows, so all of them must be collapsed by now.
        ResolveMerges(rows);
        ResolveRowBoundaries(rows);
    }
    return WidestOf(*rows.back().Record, csBottom);
}

void ClearTableColumnCaches(TDoc &doc)
{
    // Rows are reached through their row-end paragraphs, and a row end without a record is passed
    // over. The flag makes IsCached fail.
    for (int32_t i = 0; i < doc.ParagraphCount(); ++i)
        if (IsRowEndPar(doc, i))
            if (TTableRow *row = GetTableRow(doc, i))
                row->ColumnsChanged = 1;
}
