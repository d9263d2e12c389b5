/*
 * Turns a selection that touches a table into ranges that follow its rows and cells, then judges
 * what those ranges cover and whether their cells can merge. SelectTableCells is the base: it
 * clones the ranges, cuts them at row boundaries and trims row-end paragraphs, and the extent,
 * merge and selected-cells queries work on its result. They leave the document's own selection
 * unchanged, because the work is done on that clone. JoinRangesInSameCell stands apart and changes
 * the fragment it is given. Fragments that stay local go back through ReleaseFragment on every
 * path, while a returned fragment belongs to the caller.
 */
#include "document/tables/TableSelection.h"

#include "document/TDoc.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/SelectionRanges.h"
#include "document/tables/TableGeometry.h"
#include "document/tables/TableQueries.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

TTextRange RowOf(const TDoc &doc, int32_t par)
{
    TTextRange row;
    GetRowRange(doc, par, row);
    return row;
}

TTextRange CellOf(const TDoc &doc, int32_t par)
{
    TTextRange cell;
    GetCellRange(doc, par, cell);
    return cell;
}

// The offset Length() means the paragraph is covered to its end. SelectTableCells takes a smaller
// end offset in a one-paragraph range as a selection inside the paragraph and does not split it.
void SetParEnd(const TDoc &doc, int32_t par, TTextPos &pos)
{
    SetPos(par, doc.ParagraphAt(par)->Length(), pos);
}

// The row's cells without its row-end paragraph.
TTextRange RowCells(const TDoc &doc, const TTextRange &row)
{
    // Ends exactly as a trimmed piece from SplitIntoRows does, so that AllRangesAreRows can
    // compare the two for equality.
    TTextRange cells = row;
    SetParEnd(doc, row.End.Par - 1, cells.End);
    return cells;
}

// Cuts range i from its last row back to its first, leaving the first part at i. With cells in
// paragraphs 10, 11 and 13, 14 and row ends in 12 and 15, the range 10..15 first yields the piece
// 13..14, then e falls back to paragraph 12 and is trimmed, which leaves 10..11.
void SplitIntoRows(const TDoc &doc, TCompoundFragment &fragment, int32_t i)
{
    TTextRange &range = *fragment.GetRange(i);
    TTextPos s = range.Start;
    TTextPos e = range.End;
    while (IsParInTable(doc, e.Par) && ComparePos(s, RowOf(doc, e.Par).Start) < 0) {
        TTextRange row = RowOf(doc, e.Par);
        TTextRange piece{row.Start, e};
        if (e.Par == row.End.Par)
            SetParEnd(doc, row.End.Par - 1, piece.End);
        // This may land on the row-end paragraph of the row above; the next round or the check
        // after the loop trims it. Inserting at i + 1 keeps document order, because the rows are
        // taken last to first.
        SetParEnd(doc, row.Start.Par - 1, e);
        fragment.InsertRange(i + 1, piece);
    }
    // What is left lies in one row or ends outside the table. If it consists of the row-end
    // paragraph alone, there is no cell to fall back to, so the end moves to offset 0 and the
    // range becomes empty.
    if (IsRowEndPar(doc, e.Par)) {
        if (s.Par < e.Par)
            SetParEnd(doc, e.Par - 1, e);
        else
            e.Offset = 0;
    }
    // The range is fetched again, so this write does not depend on the earlier reference
    // outlasting the insertions.
    fragment.GetRange(i)->End = e;
}

// A range must equal all the cells of the row it starts in; one cell short, or one range over two
// rows, fails.
bool AllRangesAreRows(const TDoc &doc, const TCompoundFragment &cells)
{
    for (int32_t i = 0; i < cells.Count(); ++i) {
        const TTextRange &range = *cells.GetRange(i);
        if (!IsParInTable(doc, range.Start.Par) ||
            !RangesEqual(range, RowCells(doc, RowOf(doc, range.Start.Par))))
            return false;
    }
    return true;
}

// Counts changes of row start, so several ranges in one row count once. This needs the ranges in
// document order. The initial -1 matches no paragraph, so the first range always counts.
int32_t RowsCovered(const TDoc &doc, const TCompoundFragment &cells)
{
    int32_t rows = 0;
    int32_t lastRowStart = -1;
    for (int32_t i = 0; i < cells.Count(); ++i) {
        int32_t start = RowOf(doc, cells.GetRange(i)->Start.Par).Start.Par;
        rows += start != lastRowStart ? 1 : 0;
        lastRowStart = start;
    }
    return rows;
}

// The cells of every row in the edge spans of the ranges in the first range's row.
bool IsColumnSelection(const TDoc &doc, const TCompoundFragment &cells)
{
    // Rebuilds the selection a column choice would give and compares it with the real one. Only
    // the first row's ranges are read for edges; each is extended over every row of the table,
    // from the left boundary of its first cell to the right edge of its last. A selection that
    // leaves out one row therefore differs and fails.
    TTextRange table;
    GetTableRange(doc, cells.GetRange(0)->Start.Par, table);
    int32_t firstRow = RowOf(doc, cells.GetRange(0)->Start.Par).Start.Par;
    auto columns = AcquireFragment();
    columns->SetCount(0);
    TTextPos handled{-1, 0};
    for (int32_t i = 0; i < cells.Count(); ++i) {
        const TTextRange &range = *cells.GetRange(i);
        if (RowOf(doc, range.Start.Par).Start.Par != firstRow)
            break;
        if (ComparePos(range.End, handled) <= 0)
            continue;
        handled = range.End;
        auto block = GetCellBlockFragment(doc, table, kAllTableRows, 0,
                                          GetCellBounds(doc, range.Start.Par).x,
                                          GetCellBounds(doc, range.End.Par).y);
        columns->CopyFrom(*block);
        ReleaseFragment(std::move(block));
    }
    // As the selection's cells were: neighbouring cells of a row join into one range.
    NormalizeRanges(doc, *columns);
    bool equal = FragmentsEqual(*columns, cells);
    ReleaseFragment(std::move(columns));
    return equal;
}

// A caret in a row of one cell counts as selecting that row. If the first row ends before the
// table does, there are more rows and the answer is tseSomeRows; a table of one row gives
// tseAllRows. Rows with more cells give tseNone.
uint8_t ExtentWithoutSelection(const TDoc &doc)
{
    const TTableRow *row = GetTableRow(doc, doc.Caret.Par);
    if (!row || row->CellCount != 1)
        return tseNone;
    TTextRange table;
    GetTableRange(doc, doc.Caret.Par, table);
    return RowOf(doc, table.Start.Par).End.Par < table.End.Par ? tseSomeRows : tseAllRows;
}

// The rows a vertical merge starting at cell k of the row at rowStart spans below it.
int32_t MergedRowsBelow(const TDoc &doc, int32_t rowEndPar, int32_t right)
{
    int32_t rows = 0;
    // Each step goes from a row's end to the first paragraph of the next row. The merge continues
    // as long as a row has a merged-away cell with nearly the same right edge; the first row
    // without one ends the count.
    for (int32_t p = rowEndPar + 1; IsParInTable(doc, p); p = RowOf(doc, p).End.Par + 1) {
        const TTableRow *row = GetTableRow(doc, p);
        int32_t k = -1;
        // Cells are matched by right edge, not by index, because rows may be divided differently.
        // The search runs from the right, so the last matching cell wins.
        for (int32_t c = std::min(row ? row->CellCount : 0, kMaxTableCells) - 1; c >= 0; --c)
            if (TwipsNearlyEqual(row->Cells[c].RightEdge, right)) {
                k = c;
                break;
            }
        if (k < 0 || !IsMergedAwayCell(*row, k))
            break;
        ++rows;
    }
    return rows;
}

using RowPairs = std::map<int32_t, std::vector<TPoint>>;

// Collects (left, right) per row number for the cells of the selection.
void CollectCellPairs(const TDoc &doc, const TCompoundFragment &cells, RowPairs &rows)
{
    for (int32_t i = 0; i < cells.Count(); ++i) {
        const TTextRange &range = *cells.GetRange(i);
        for (int32_t p = range.Start.Par; p <= range.End.Par; p = CellOf(doc, p).End.Par + 1) {
            if (IsRowEndPar(doc, p))
                continue;
            const TTableRow *row = GetTableRow(doc, p);
            int32_t k = GetCellIndex(doc, p);
            // A merged-away cell adds nothing itself; its space is entered by the cell that starts
            // the merge, and only if that cell is selected too.
            if (!row || IsMergedAwayCell(*row, k))
                continue;
            TPoint bounds = GetCellBounds(doc, p);
            int32_t number = GetRowNumber(doc, p);
            rows[number].push_back(bounds);
            // The starting cell's bounds are entered for each row it reaches. A start in row 2
            // with two merged rows below is entered in rows 2, 3 and 4, so those rows show no gap.
            if (k < row->CellCount && row->Cells[k].MergeStart) {
                int32_t below = MergedRowsBelow(doc, RowOf(doc, p).End.Par, bounds.y);
                for (int32_t r = 1; r <= below; ++r)
                    rows[number + r].push_back(bounds);
            }
        }
    }
}

// Row numbers must be consecutive, the cells in each row must touch, and all rows must share the
// same outer edges. Pairs (0,100), (100,250) in one row and (0,250) in the next form the block
// 0..250; (0,100), (150,250) fails on the gap. Edges are compared exactly, and state is written
// only on success.
bool PairsFormBlock(RowPairs &rows, TMergeCellsState &state)
{
    if (rows.empty())
        return false;
    int32_t expected = rows.begin()->first;
    int32_t left = 0, right = 0;
    for (auto &[number, pairs] : rows) {
        if (number != expected++)
            return false;
        std::sort(pairs.begin(), pairs.end(), [](TPoint a, TPoint b) { return a.x < b.x; });
        for (size_t k = 1; k < pairs.size(); ++k)
            if (pairs[k].x != pairs[k - 1].y)
                return false;
        if (number == rows.begin()->first) {
            left = pairs.front().x;
            right = pairs.back().y;
        } else if (pairs.front().x != left || pairs.back().y != right) {
            return false;
        }
    }
    state.FirstRow = rows.begin()->first;
    state.LastRow = rows.rbegin()->first;
    state.LeftEdge = left;
    state.RightEdge = right;
    return true;
}

bool IsMergedAwayPar(const TDoc &doc, int32_t par)
{
    const TTableRow *row = GetTableRow(doc, par);
    return row && IsMergedAwayCell(*row, GetCellIndex(doc, par));
}

// The order of the tests matters: CellOf needs a paragraph in a table, so the table checks come
// first and stop the evaluation.
bool CoversWholeCells(const TDoc &doc, const TTextRange &range)
{
    return IsParInTable(doc, range.Start.Par) && IsParInTable(doc, range.End.Par) &&
           !IsRowEndPar(doc, range.Start.Par) && !IsRowEndPar(doc, range.End.Par) &&
           ComparePos(range.Start, CellOf(doc, range.Start.Par).Start) == 0 &&
           ComparePos(range.End, CellOf(doc, range.End.Par).End) == 0;
}

// The first paragraph of each cell of the range, which lies in one row.
std::vector<int32_t> CellStarts(const TDoc &doc, const TTextRange &range)
{
    std::vector<int32_t> starts;
    for (int32_t p = range.Start.Par; p <= range.End.Par; p = CellOf(doc, p).End.Par + 1)
        starts.push_back(p);
    return starts;
}

// A range whose gap to the one before holds only cells merged away joins it.
void BridgeMergedAwayGaps(const TDoc &doc, TCompoundFragment &cells)
{
    // Going backwards, each joined range starts where its predecessor starts, so the two overlap
    // and the final NormalizeRanges can join them. Ranges with no paragraph between them count as
    // joined too, since the inner loop then finds nothing against it.
    for (int32_t i = cells.Count() - 1; i >= 1; --i) {
        TTextRange &range = *cells.GetRange(i);
        const TTextRange &before = *cells.GetRange(i - 1);
        bool onlyMergedAway = true;
        for (int32_t p = before.End.Par + 1; p < range.Start.Par && onlyMergedAway; ++p)
            onlyMergedAway = IsMergedAwayPar(doc, p);
        if (onlyMergedAway)
            range.Start = before.Start;
    }
    NormalizeRanges(doc, cells);
}

// The cells merged away below the cell that starts a vertical merge, row after row.
std::vector<TTextRange> MergedCellsBelow(const TDoc &doc, int32_t cellPar)
{
    std::vector<TTextRange> below;
    // The right edge of the starting cell identifies the merge in every lower row. The walk stops
    // at the first row where the matching cell is not merged away, so the result has no gaps
    // between rows.
    const int32_t right = GetCellBounds(doc, cellPar).y;
    for (int32_t p = RowOf(doc, cellPar).End.Par + 1; IsParInTable(doc, p);
         p = RowOf(doc, p).End.Par + 1) {
        const TTableRow *row = GetTableRow(doc, p);
        const int32_t k = row ? LastCellWithRightEdge(*row, right) : -1;
        if (!row || !IsMergedAwayCell(*row, k))
            break;
        TTextRange cell;
        GetCellRangeAfter(doc, p, k, cell);
        below.push_back(cell);
    }
    return below;
}

// The edges of the range's cells, left boundary of each then its right edge.
std::vector<int32_t> CellEdges(const TDoc &doc, const TTextRange &range)
{
    std::vector<int32_t> edges;
    for (const int32_t p : CellStarts(doc, range)) {
        const TPoint bounds = GetCellBounds(doc, p);
        edges.insert(edges.end(), {bounds.x, bounds.y});
    }
    return edges;
}

// Two ranges in the same row fail as well, because the second does not start just after that row's
// end. A row with an unselected cell in its middle is refused this way.
bool RowsFollowOneAnother(const TDoc &doc, const TCompoundFragment &cells)
{
    for (int32_t i = 1; i < cells.Count(); ++i)
        if (RowOf(doc, cells.GetRange(i)->Start.Par).Start.Par !=
            RowOf(doc, cells.GetRange(i - 1)->Start.Par).End.Par + 1)
            return false;
    return true;
}

// Whether the whole cells, widened over vertical merges, form a block that qualifies.
bool QualifiesAsCellBlock(const TDoc &doc, TCompoundFragment &cells)
{
    // Judged on the cells as selected, before widening: at least one range must hold two or more
    // cells.
    bool severalInARow = false;
    bool verticalMerge = false;
    std::vector<TTextRange> added;
    for (int32_t i = 0; i < cells.Count(); ++i) {
        const std::vector<int32_t> starts = CellStarts(doc, *cells.GetRange(i));
        severalInARow = severalInARow || starts.size() > 1;
        for (const int32_t p : starts) {
            const TTableRow *row = GetTableRow(doc, p);
            const int32_t k = GetCellIndex(doc, p);
            if (!row || k >= std::min(row->CellCount, kMaxTableCells) || !row->Cells[k].MergeStart)
                continue;
            verticalMerge = true;
            const std::vector<TTextRange> below = MergedCellsBelow(doc, p);
            added.insert(added.end(), below.begin(), below.end());
        }
    }
    // Inserted only after the loop, so that the ranges are not changed while they are being
    // walked. They go to the end, and NormalizeRanges has to put them in place before the row
    // checks.
    for (const TTextRange &cell : added)
        cells.InsertRange(cells.Count(), cell);
    NormalizeRanges(doc, cells);
    if (!severalInARow || !RowsFollowOneAnother(doc, cells))
        return false;
    // A merged-away cell in the top row belongs to a merge that starts above the block, so the
    // block would cut through it.
    for (const int32_t p : CellStarts(doc, *cells.GetRange(0)))
        if (IsMergedAwayPar(doc, p))
            return false;
    if (!verticalMerge)
        return true;
    // With a vertical merge, every row must have the same cell edges as the first. Without one,
    // rows divided differently were already accepted above.
    const std::vector<int32_t> first = CellEdges(doc, *cells.GetRange(0));
    for (int32_t i = 1; i < cells.Count(); ++i)
        if (CellEdges(doc, *cells.GetRange(i)) != first)
            return false;
    return true;
}

// Keeps one cleared range instead of none, so GetRange(0) remains valid for callers.
void MakeEmpty(TCompoundFragment &fragment)
{
    fragment.SetCount(1);
    ClearRange(*fragment.GetRange(0));
}

} // namespace

std::unique_ptr<TCompoundFragment> SelectTableCells(const TDoc &doc,
                                                    const TCompoundFragment &fragment)
{
    auto cells = CloneFragment(fragment);
    NormalizeRanges(doc, *cells);
    // Last to first, because SplitIntoRows inserts after i and the indexes still to be visited
    // stay valid.
    for (int32_t i = cells->Count() - 1; i >= 0; --i) {
        const TTextRange &range = *cells->GetRange(i);
        // Text selected within a paragraph and stopping short of its end is kept as it is, not
        // treated as a cell selection.
        bool insidePar = range.Start.Par == range.End.Par &&
                         range.End.Offset < doc.ParagraphAt(range.End.Par)->Length();
        if (!insidePar)
            SplitIntoRows(doc, *cells, i);
    }
    cells->Normalize();
    if (cells->Count() == 1 && IsRangeEmpty(*cells->GetRange(0)))
        ClearRange(*cells->GetRange(0));
    return cells;
}

// Works from the last range to the first, so deletions and insertions at or after i do not disturb
// the ranges still to come.
void JoinRangesInSameCell(const TDoc &doc, TCompoundFragment &fragment)
{
    for (int32_t i = fragment.Count() - 1; i >= 0; --i) {
        TTextRange &range = *fragment.GetRange(i);
        if (i > 0 && InSameCell(doc, range.Start.Par, fragment.GetRange(i - 1)->Start.Par)) {
            // The range before takes over this end even if it lies in a later cell; the next round
            // then splits it into cells.
            fragment.GetRange(i - 1)->End = range.End;
            fragment.DeleteRange(i);
            continue;
        }
        TTextRange first = CellOf(doc, range.Start.Par);
        range.Start = first.Start;
        // Peels off the last cell as a range of its own and pulls the end back to the paragraph
        // before it, until the end lies in the first cell. A range over three cells gains two new
        // ranges.
        while (ComparePos(fragment.GetRange(i)->End, first.End) > 0) {
            TTextRange last = CellOf(doc, fragment.GetRange(i)->End.Par);
            fragment.InsertRange(i + 1, last);
            SetParEnd(doc, last.Start.Par - 1, fragment.GetRange(i)->End);
        }
    }
}

// The tests run from special to general. Whole rows are tried before columns, because a selection
// of the entire table fits both and must be reported as rows.
uint8_t GetTableSelectionExtent(const TDoc &doc)
{
    if (!IsSelectionInOneTable(doc))
        return tseNone;
    if (!HasSelection(doc))
        return ExtentWithoutSelection(doc);
    auto cells = SelectTableCells(doc, doc.Selection());
    TTextRange table;
    std::vector<TTableRow *> rows =
        GetTableRows(doc, doc.Selection().GetRange(0)->Start.Par, table);
    uint8_t extent = tseNone;
    if (IsFragmentEmpty(cells.get())) {
        // Only row-end marks are selected, so the selection's own ranges are counted: three ranges
        // in a table of three rows give tseAllRows, two give tseSomeRows.
        extent =
            doc.Selection().Count() == static_cast<int32_t>(rows.size()) ? tseAllRows : tseSomeRows;
    } else if (AllRangesAreRows(doc, *cells)) {
        extent = RowsCovered(doc, *cells) == static_cast<int32_t>(rows.size()) ? tseAllRows
                                                                               : tseSomeRows;
    } else if (IsColumnSelection(doc, *cells)) {
        extent = tseColumns;
    } else {
        // Even part of the text in the only cell of a row counts as that row, as it does for a
        // bare caret.
        const TTextPos &s = cells->GetRange(0)->Start;
        const TTextPos &e = cells->Active()->End;
        const TTableRow *row = GetTableRow(doc, s.Par);
        if (InSameCell(doc, s.Par, e.Par) && row && row->CellCount == 1)
            extent = tseSomeRows;
    }
    ReleaseFragment(std::move(cells));
    return extent;
}

void GetMergeCellsState(const TDoc &doc, TMergeCellsState &state)
{
    state = TMergeCellsState{};
    state.Reason = kMergeReasonSingleCell;
    if (!HasSelection(doc) || !IsSelectionInOneTable(doc))
        return;
    auto cells = SelectTableCells(doc, doc.Selection());
    if (IsFragmentEmpty(cells.get())) {
        state.Reason = kMergeReasonOnlyRowEnds;
        ReleaseFragment(std::move(cells));
        return;
    }
    int32_t firstCell = CellOf(doc, cells->GetRange(0)->Start.Par).Start.Par;
    // CanMerge serves here as a provisional answer: it is set once any range starts or ends
    // outside the first cell. The block test below replaces it.
    for (int32_t i = 0; i < cells->Count() && !state.CanMerge; ++i) {
        const TTextRange &range = *cells->GetRange(i);
        state.CanMerge = CellOf(doc, range.Start.Par).Start.Par != firstCell ||
                         CellOf(doc, range.End.Par).Start.Par != firstCell;
    }
    if (state.CanMerge) {
        // Set before the test and left in place on success, so Reason has a meaning only while
        // CanMerge is 0.
        state.Reason = kMergeReasonNotMergeable;
        RowPairs rows;
        CollectCellPairs(doc, *cells, rows);
        state.CanMerge = PairsFormBlock(rows, state);
    }
    ReleaseFragment(std::move(cells));
}

// The caller owns the result, including an empty one. Whole cells are checked first, since the
// later steps look up the cell of each paragraph and need one in a table.
std::unique_ptr<TCompoundFragment> GetSelectedCellsFragment(const TDoc &doc)
{
    auto cells = SelectTableCells(doc, doc.Selection());
    if (IsFragmentEmpty(cells.get()))
        return cells;
    for (int32_t i = 0; i < cells->Count(); ++i) {
        if (!CoversWholeCells(doc, *cells->GetRange(i))) {
            MakeEmpty(*cells);
            return cells;
        }
    }
    // Must precede the block test, which would otherwise see two ranges in one row and refuse the
    // selection.
    BridgeMergedAwayGaps(doc, *cells);
    if (!QualifiesAsCellBlock(doc, *cells))
        MakeEmpty(*cells);
    return cells;
}
