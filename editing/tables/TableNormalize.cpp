// The clean-up every table-changing operation runs on its table (rows of merged-away cells
// deleted, edges snapped, vertical merges and header rows made consistent), and
// ocAdjustTableAboveCaret, which aligns a table that follows another directly to the one above.
#include "document/TDoc.h"
#include "document/tables/TTableRowFormat.h"
#include "document/tables/TableGeometry.h"
#include "document/tables/TableQueries.h"
#include "editing/tables/TableOperations.h"
#include "editing/tables/TableRowText.h"
#include "editing/text/TextDeletion.h"
#include "editing/text/TextEditStateFlags.h"
#include "foundation/Geometry.h"
#include "platform/MulDiv.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Height that NormalizeRow gives a row of height 0 when each of its cells is part of a vertical
// merge.
constexpr int32_t kMergedRowHeight = 360;
constexpr int32_t kAlignTolerancePercent = 10;

// Clamping keeps a cell count outside 0..kMaxTableCells from driving the loops beyond the Cells
// array.
int32_t Cells(const TTableRow &row)
{
    return std::clamp(row.CellCount, 0, kMaxTableCells);
}

bool IsMergeStart(const TTableCell &cell)
{
    return cell.MergeStart && cell.Merged;
}

// A row without cells also counts as merged away, so DeleteMergedAwayRows deletes it.
bool AllMergedAway(const TTableRow &row)
{
    for (int32_t k = 0; k < Cells(row); ++k)
        if (!IsMergedAway(row.Cells[k]))
            return false;
    return true;
}

// The cell of the row with a right edge within 3 twips of right, when it is merged away.
const TTableCell *MergedAwayAt(const TTableRow *row, int32_t right)
{
    // A null row gives -1, so callers can pass the row above or below without checking for the
    // table's edges.
    const int32_t k = row ? LastCellWithRightEdge(*row, right) : -1;
    return k >= 0 && IsMergedAway(row->Cells[k]) ? &row->Cells[k] : nullptr;
}

bool SameBorders(const TTableCell &a, const TTableCell &b)
{
    for (int side = csLeft; side <= csBottom; ++side) {
        const TBorderLine &x = a.Borders[side];
        const TBorderLine &y = b.Borders[side];
        if (x.Width != y.Width || x.Type != y.Type || x.Color != y.Color || x.Spacing != y.Spacing)
            return false;
    }
    return true;
}

// One row of the table, with access to its neighbours. Records are looked up by handle at each
// call instead of being held, so Above() reads what the document holds after the previous row was
// formatted.
struct RowContext
{
    TDoc &doc;
    const std::vector<TableRowSpan> &rows;
    size_t r;

    const TTableRow *Row(size_t i) const
    {
        return i < rows.size() ? doc.TableRow(rows[i].Row) : nullptr;
    }
    const TTableRow *Above() const { return r > 0 ? Row(r - 1) : nullptr; }
    const TTableRow *Below() const { return Row(r + 1); }
    // The cell k holds only its cell mark.
    bool EmptyCell(int32_t k) const
    {
        // CellStarts ends with the row-end paragraph, so the last cell has a following start to
        // measure against too. The cell is empty when the next start is one paragraph on and that
        // paragraph has length 1.
        const std::vector<int32_t> starts = CellStarts(doc, rows[r]);
        return size_t(k) + 1 < starts.size() && starts[size_t(k) + 1] == starts[size_t(k)] + 1 &&
               doc.ParagraphAt(starts[size_t(k)])->Length() == 1;
    }
};

// The bottom line of the last merged-away cell that continues the merge of the cell
// ending at right in row r.
void TakeMergeBottom(const RowContext &c, TTableCell &cell)
{
    const TTableCell *last = nullptr;
    // The walk stops at the first row without a merged-away cell at this edge, or past the last
    // row, where Row returns nullptr. A merge from row 2 to row 4 thus takes its bottom line from
    // row 4.
    for (size_t i = c.r + 1; const TTableCell *below = MergedAwayAt(c.Row(i), cell.RightEdge); ++i)
        last = below;
    if (last)
        cell.Borders[csBottom] = last->Borders[csBottom];
}

// The steps build on each other: a merge start takes its bottom line, a merged-away cell that
// can't continue the merge above becomes a start, and a start with nothing merged below it becomes
// a plain cell. A merged-away cell with no partner above or below passes through the last two
// steps and ends up plain in one call.
void NormalizeCell(const RowContext &c, TTableCell &cell, int32_t k)
{
    if (IsMergeStart(cell))
        TakeMergeBottom(c, cell);
    if (IsMergedAway(cell)) {
        const TTableRow *above = c.Above();
        const int32_t a = above ? LastCellWithRightEdge(*above, cell.RightEdge) : -1;
        // A merged-away cell stays so only while it is empty and the cell above belongs to a
        // merge. A cell holding text becomes a start instead, so its text isn't left in a hidden
        // part of the merge.
        if (c.EmptyCell(k) && a >= 0 && above->Cells[a].Merged) {
            if (!SameBorders(cell, above->Cells[a]))
                CopyCellBorders(cell, above->Cells[a]);
        } else {
            cell.MergeStart = 1;
        }
    }
    if (IsMergeStart(cell) && !MergedAwayAt(c.Below(), cell.RightEdge))
        cell.MergeStart = cell.Merged = 0;
}

void NormalizeRow(const RowContext &c, TTableRow &row, const std::vector<int32_t> &edges)
{
    const TTableRow &first = *c.Row(0);
    // The edges are snapped before NormalizeCell runs, because merges are matched between rows by
    // their right edges.
    row.LeftEdge = FindNearlyEqualValue(row.LeftEdge, edges);
    for (int32_t k = 0; k < Cells(row); ++k)
        row.Cells[k].RightEdge = FindNearlyEqualValue(row.Cells[k].RightEdge, edges);
    // The whole table takes the cell margins of its first row.
    std::copy(std::begin(first.CellMargins), std::end(first.CellMargins), row.CellMargins);
    for (int32_t k = Cells(row) - 1; k >= 0; --k)
        NormalizeCell(c, row.Cells[k], k);
    // Without the count check a row with no cells would pass as fully merged and get the
    // substitute height.
    bool allMerged = Cells(row) > 0;
    bool anyMergedAway = false;
    for (int32_t k = 0; k < Cells(row); ++k) {
        allMerged = allMerged && row.Cells[k].Merged;
        anyMergedAway = anyMergedAway || IsMergedAway(row.Cells[k]);
    }
    if (row.Height == 0 && allMerged)
        row.Height = kMergedRowHeight;
    // Header rows must run unbroken from the top, and a merge that starts in a header row draws
    // the rows it reaches into the header. Since rows are handled top to bottom, flags 1, 0, 1
    // become 1, 0, 0; with a merged-away cell in the second row they become 1, 1, 1. The first row
    // keeps its flag.
    if (const TTableRow *above = c.Above()) {
        if (!above->HeaderRow)
            row.HeaderRow = 0;
        else if (anyMergedAway)
            row.HeaderRow = 1;
    }
}

uint8_t DeleteMergedAwayRows(TDoc &doc, int32_t par)
{
    uint8_t result = 0;
    const std::vector<TableRowSpan> rows = TableRowSpans(doc, par);
    // Going from the last row to the first keeps the paragraph numbers in the remaining spans
    // valid after each deletion. A row whose record can't be found is deleted as well.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const TTableRow *row = doc.TableRow(it->Row);
        if (row && !AllMergedAway(*row))
            continue;
        DeleteText(doc, nullptr, {it->First, 0}, {it->End + 1, 0}, 0);
        result |= 1;
    }
    return result;
}

} // namespace

uint8_t NormalizeTable(TDoc &doc, int32_t par)
{
    if (doc.StateFlag(sfOuterTableOperation))
        return 0;
    // Setting the flag here makes a nested call return at once, so the clean-up doesn't start
    // again from within its own edits.
    StateFlagScope scope(doc, {sfOuterTableOperation, sfTypeOverCellMarks}, {sfDeleting});
    TTextRange table;
    GetTableRange(doc, par, table);
    // The edges are gathered before rows are deleted, so the columns of rows about to go still
    // count as snapping targets.
    const std::vector<int32_t> edges = GetTableColumnEdges(doc, par, nullptr, true);
    const uint8_t result = DeleteMergedAwayRows(doc, par);
    const int32_t first = table.Start.Par;
    // The deletion may have removed the whole table, leaving this number past the end or on
    // ordinary text.
    if (first >= doc.ParagraphCount() || !IsParInTable(doc, first))
        return result;
    // The spans are read anew because the deletions moved the paragraph numbers.
    const std::vector<TableRowSpan> rows = TableRowSpans(doc, first);
    for (size_t r = 0; r < rows.size(); ++r) {
        const TTableRow *present = doc.TableRow(rows[r].Row);
        if (!present)
            continue;
        TTableRow row = *present;
        NormalizeRow({doc, rows, r}, row, edges);
        FormatRow(doc, rows[r].Row, first, row);
    }
    return result;
}

void AdjustTableAboveCaret(TDoc &doc, int32_t a)
{
    if (a <= 0 || a >= doc.ParagraphCount() || !IsParInTable(doc, a) || !IsParInTable(doc, a - 1))
        return;
    std::vector<TableRowSpan> rows;
    for (int32_t i = a; i < doc.ParagraphCount() && IsParInTable(doc, i); i = rows.back().End + 1)
        rows.push_back(RowSpanOf(doc, i));
    const TTableRow *upper = GetTableRow(doc, a - 1);
    const TTableRow *lower = doc.TableRow(rows.front().Row);
    if (!upper || !lower || Cells(*upper) < 1 || Cells(*lower) < 1)
        return;
    // One scale is applied to the whole lower table, so its rows must share the same left edge and
    // cell edges; a table with differing rows is left as it is.
    for (const TableRowSpan &span : rows) {
        const TTableRow &row = *doc.TableRow(span.Row);
        if (row.CellCount != lower->CellCount || row.LeftEdge != lower->LeftEdge)
            return;
        for (int32_t k = 0; k < Cells(row); ++k)
            if (row.Cells[k].RightEdge != lower->Cells[k].RightEdge)
                return;
    }
    const int32_t n1 = Cells(*upper), n2 = Cells(*lower);
    const int32_t w1 = upper->Cells[n1 - 1].RightEdge - upper->LeftEdge;
    const int32_t w2 = lower->Cells[n2 - 1].RightEdge - lower->LeftEdge;
    // Equal cell counts are aligned whatever the widths. Otherwise the widths must differ by less
    // than 10 percent of the upper one: with 9000 above, 8400 passes and 8000 doesn't. A zero w2
    // would be a zero divisor below.
    if (w2 == 0 || (n1 != n2 && std::abs(w1 - w2) >= MulDivPercent(w1, kAlignTolerancePercent)))
        return;

    TFormatRowsParams params;
    params.Anchor = a;
    for (const TableRowSpan &span : rows) {
        TTableRow record = *doc.TableRow(span.Row);
        const int32_t oldLast = record.Cells[n2 - 1].RightEdge;
        record.LeftEdge = upper->LeftEdge;
        const int32_t newLast = upper->Cells[n1 - 1].RightEdge;
        // With equal counts the edges are copied one to one. Otherwise each edge's distance from
        // the last edge is scaled by w1 / w2: with an upper table from 0 to 9000 and lower edges
        // 2100, 4200 and 8400, the new edges are 2250, 4500 and 9000. The last distance is 0, so
        // the right sides meet without rounding.
        for (int32_t k = 0; k < n2; ++k)
            record.Cells[k].RightEdge =
                n1 == n2 ? upper->Cells[k].RightEdge
                         : newLast - platform::MulDiv(oldLast - record.Cells[k].RightEdge, w1, w2);
        // The records are collected and applied together after the loop, because upper and the
        // remaining rows are still being read here.
        params.Rows.push_back(span.Row);
        params.NewRecords.push_back(record);
    }
    FormatRows(doc, std::move(params));
}
