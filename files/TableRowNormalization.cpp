/*
 * Makes the rows of one loaded table agree with each other, changing them in place. Edges are
 * snapped first, because row widths and the search for the cells of a vertical merge compare edges
 * for exact equality. A pass from top to bottom then settles each row against the first row and
 * the row above it, and fills in its border lines. Merge borders are joined last, in a pass of
 * their own, so that the lines they copy between rows have already been resolved in all rows.
 */
#include "files/TableRowNormalization.h"

#include "document/tables/TableGeometry.h"
#include "files/PostLoadNormalization.h"

#include <algorithm>

namespace {

constexpr int32_t kMergedRowHeight = 180;

// Edges within 3 twips of a boundary already seen take that boundary.
void SnapEdges(const std::vector<TTableRow *> &rows)
{
    // The first value met becomes the boundary. With edges 1000, 1002 and 1004 in that order, 1002
    // becomes 1000, while 1004 is 4 twips away and starts a boundary of its own.
    std::vector<int32_t> boundaries;
    auto snap = [&](int32_t &edge) {
        edge = FindNearlyEqualValue(edge, boundaries);
        if (std::find(boundaries.begin(), boundaries.end(), edge) == boundaries.end())
            boundaries.push_back(edge);
    };
    for (TTableRow *row : rows) {
        snap(row->LeftEdge);
        for (int32_t c = 0; c < row->CellCount; ++c)
            snap(row->Cells[c].RightEdge);
    }
}

// 0 while the last edge is unset: a reader leaves edges unset for the later distribution.
int32_t RowWidth(const TTableRow &row)
{
    if (row.CellCount <= 0 || row.Cells[row.CellCount - 1].RightEdge == kUnsetTableValue)
        return 0;
    return row.Cells[row.CellCount - 1].RightEdge - row.LeftEdge;
}

bool ContinuesMerge(const TTableCell &cell)
{
    return cell.Merged && !cell.MergeStart;
}

bool AllCellsContinueMerges(const TTableRow &row)
{
    for (int32_t c = 0; c < row.CellCount; ++c)
        if (!row.Cells[c].Merged)
            return false;
    // A row without cells gives false, so NormalizeRow leaves its height alone.
    return row.CellCount > 0;
}

bool AnyCellContinuesMerge(const TTableRow &row)
{
    for (int32_t c = 0; c < row.CellCount; ++c)
        if (ContinuesMerge(row.Cells[c]))
            return true;
    return false;
}

// A full shading in a pattern colour is that colour.
void ApplyFullShading(int32_t &background, int32_t pattern, int32_t percent)
{
    if (percent == kMaxTableShading && pattern != kUnsetTableValue)
        background = pattern;
}

// A cell's unset lines take the row's outer line at the table's edges and its inside
// line between cells and rows.
void NormalizeCellLines(TTableRow &row, bool firstRow, bool lastRow)
{
    // The row's own lines are resolved first and without a fallback, because the cells below take
    // them as theirs.
    for (TBorderLine &line : row.Lines)
        NormalizeCellBorderLine(line, nullptr);
    const TBorderLine &insideV = row.Lines[rlInsideVertical];
    const TBorderLine &insideH = row.Lines[rlInsideHorizontal];
    for (int32_t c = 0; c < row.CellCount; ++c) {
        TBorderLine *lines = row.Cells[c].Borders;
        const bool lastCell = c == row.CellCount - 1;
        // The cell's place chooses the fallback: in a table of one row with one cell, all four
        // sides fall back to the row's outer lines.
        NormalizeCellBorderLine(lines[csLeft], c == 0 ? &row.Lines[rlLeft] : &insideV);
        NormalizeCellBorderLine(lines[csTop], firstRow ? &row.Lines[rlTop] : &insideH);
        NormalizeCellBorderLine(lines[csRight], lastCell ? &row.Lines[rlRight] : &insideV);
        NormalizeCellBorderLine(lines[csBottom], lastRow ? &row.Lines[rlBottom] : &insideH);
    }
}

// Finds a cell by its right edge and not by its index, since rows of one table can have different
// cell counts. The edges must have been snapped before.
TTableCell *CellEndingAt(TTableRow &row, int32_t right)
{
    for (int32_t c = 0; c < row.CellCount; ++c)
        if (row.Cells[c].RightEdge == right)
            return &row.Cells[c];
    return nullptr;
}

// A merge's first cell takes the bottom line of its last cell; the cells it covers take
// its borders.
void JoinMergeBorders(const std::vector<TTableRow *> &rows, size_t r, TTableCell &first)
{
    std::vector<TTableCell *> covered;
    for (size_t below = r + 1; below < rows.size(); ++below) {
        TTableCell *cell = CellEndingAt(*rows[below], first.RightEdge);
        // The merge ends at the first row that has no continuing cell at this edge; a cell that
        // starts a new merge there ends it too.
        if (cell == nullptr || !ContinuesMerge(*cell))
            break;
        covered.push_back(cell);
    }
    if (covered.empty())
        return;
    // Must come before the copying: the loop below overwrites the last covered cell's bottom line
    // with the first cell's.
    first.Borders[csBottom] = covered.back()->Borders[csBottom];
    for (TTableCell *cell : covered)
        CopyCellBorders(*cell, first);
}

void NormalizeRow(TTableRow &row, const TTableRow &first, const TTableRow *above)
{
    std::copy(std::begin(first.CellMargins), std::end(first.CellMargins), row.CellMargins);
    if (row.Height == 0 && AllCellsContinueMerges(row))
        row.Height = kMergedRowHeight;
    // The row above is already normalized, so header rows stay one unbroken block from the top:
    // flags 1, 0, 1 become 1, 0, 0. Below a header row, a row that continues a merge becomes a
    // header row too, which keeps the merged cell inside the block.
    if (above && !above->HeaderRow)
        row.HeaderRow = 0;
    else if (above && AnyCellContinuesMerge(row))
        row.HeaderRow = 1;
    ApplyFullShading(row.Background, row.PatternColor, row.ShadingPercent);
    for (int32_t c = 0; c < row.CellCount; ++c) {
        TTableCell &cell = row.Cells[c];
        ApplyFullShading(cell.Background, cell.PatternColor, cell.ShadingPercent);
    }
    // Widths are compared, not positions: rows from 0 to 9000 and from 100 to 9100 match. Two rows
    // whose last edges are unset both give 0 and match as well.
    if (RowWidth(row) == RowWidth(first))
        row.RelativeWidth = first.RelativeWidth;
}

} // namespace

void NormalizeTableRows(const std::vector<TTableRow *> &rows)
{
    if (rows.empty())
        return;
    SnapEdges(rows);
    const TTableRow &first = *rows.front();
    for (size_t r = 0; r < rows.size(); ++r) {
        NormalizeRow(*rows[r], first, r == 0 ? nullptr : rows[r - 1]);
        NormalizeCellLines(*rows[r], r == 0, r + 1 == rows.size());
    }
    for (size_t r = 0; r < rows.size(); ++r)
        for (int32_t c = 0; c < rows[r]->CellCount; ++c)
            if (rows[r]->Cells[c].MergeStart)
                JoinMergeBorders(rows, r, rows[r]->Cells[c]);
}
