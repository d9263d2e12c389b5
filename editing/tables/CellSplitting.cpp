// ocSplitCells: each selected cell is divided into a number of columns and rows. Its paragraphs
// are dealt out in shares over the new cells; rows are added below the cell only as far as
// the cell does not already span enough rows of a vertical merge.
#include "document/OperationMessages.h"
#include "document/TDoc.h"
#include "document/TParAttrs.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TTableRowFormat.h"
#include "document/tables/TableGeometry.h"
#include "document/tables/TableQueries.h"
#include "document/tables/TableSelection.h"
#include "document/undo/UndoRedo.h"
#include "editing/paragraphs/ParagraphMove.h"
#include "editing/tables/TableCellText.h"
#include "editing/tables/TableOperations.h"
#include "editing/tables/TableSurgery.h"
#include "editing/text/TextEditStateFlags.h"
#include "embedded/UITextIds.h"
#include "foundation/settings/TOptionsHolder.h"

#include <cmath>
#include <map>

namespace {

constexpr size_t kSplitColumnsByte = 1;
constexpr size_t kSplitRowsByte = 2;
constexpr SplitCounts kDefaultSplit{};

// Names a cell by row handle and index rather than by paragraph, so it outlasts text moves.
// Splitting a cell further left in the same row still shifts the index.
struct CellRef
{
    ObjectHandle Row = kNoHandle;
    int32_t Cell = 0;
};

// Cells First..Last of a row, for the result selection.
struct ResultCells
{
    ObjectHandle Row;
    int32_t First, Last;
};

// The first n % shares shares get one paragraph more: 7 over 3 gives 3, 2, 2. The result is at
// least 1, so 2 over 3 gives 1, 1, 1, and callers must check what is really left.
int32_t ShareSize(int32_t n, int32_t shares, int32_t i)
{
    return std::max(n / shares + (i < n % shares ? 1 : 0), 1);
}

// The cell of the row at right edge x; -1 when none.
int32_t CellAt(const TTableRow &row, int32_t x)
{
    return LastCellWithRightEdge(row, x);
}

bool MergedAwayAt(const TTableRow &row, int32_t x)
{
    return IsMergedAwayCell(row, CellAt(row, x));
}

// Splits cells of one table, one Split call per cell, then turns the recorded results into the
// selection. Calls must run from the last cell to the first, because a split moves the text behind
// it. Rows and spans are looked up afresh after edits; records are copied, changed and handed to
// FormatRow.
class CellSplit
{
public:
    CellSplit(TDoc &doc, int32_t tableFirst, SplitCounts counts)
        : doc_(doc), first_(tableFirst), counts_(counts)
    {
    }

    void Split(CellRef cell);
    void Select(int32_t caretPar, bool keep);

private:
    std::vector<TableRowSpan> Rows() const { return TableRowSpans(doc_, first_); }
    const TTableRow &Record(ObjectHandle row) const { return *doc_.TableRow(row); }
    CellSpan Span(CellRef cell) const { return CellSpanOf(doc_, first_, cell.Row, cell.Cell); }

    void MoveShare(CellRef source, int32_t n, int32_t share, int32_t shares, CellRef target);
    std::vector<CellRef> SplitRows(CellRef cell, int32_t x, int32_t n);
    void InsertRowBelow(ObjectHandle above, int32_t x);
    void SplitColumns(CellRef cell);
    void SplitColumnRecord(CellRef cell);

    TDoc &doc_;
    // The table's first paragraph; it stays valid because splitting changes text only from the
    // split cell onwards.
    int32_t first_;
    SplitCounts counts_;
    // Indices here are kept current by SplitColumnRecord when a later split in the same row pushes
    // cells to the right.
    std::vector<ResultCells> results_;
};

// Share `share` of the source cell's n paragraphs replaces the target cell's text.
void CellSplit::MoveShare(CellRef source, int32_t n, int32_t share, int32_t shares, CellRef target)
{
    // The target must lie behind the source, and shares must be moved in rising order: each call
    // takes the paragraphs right behind share 0, which stays. With 7 paragraphs in 3 shares,
    // paragraphs 0 to 2 stay, share 1 takes the next two and share 2 the two that then follow.
    const CellSpan from = Span(source);
    const int32_t keep = ShareSize(n, shares, 0);
    // Fewer paragraphs than shares: the target keeps the text it has.
    if (from.Count() <= keep)
        return;
    const int32_t count = std::min(ShareSize(n, shares, share), from.Count() - keep);
    const int32_t first = from.First + keep;
    const CellSpan to = Span(target);
    DeleteParagraphs(doc_, to.First, to.End);
    // The block includes the source's last paragraph and with it the cell mark, so the last
    // paragraph that stays must become the new end of the cell.
    if (keep + count == from.Count())
        ReplaceSpecialChar(doc_, first - 1, doc_.ParagraphAt(first - 1)->Length() - 1,
                           kCellMarkKind);
    MoveParagraphBlock(doc_, first, first + count - 1, to.First);
    // The block came from above the target, so its removal and insertion cancel out and it now
    // ends just before to.First. A share taken from the middle of the source ends in a paragraph
    // mark and still needs a cell mark.
    const int32_t last = to.First - 1;
    if (!EndsCell(doc_, last))
        ReplaceSpecialChar(doc_, last, doc_.ParagraphAt(last)->Length() - 1, kCellMarkKind);
}

// A row below `above` in which only the cell at x is a cell of its own; the other cells of
// `above` span it.
void CellSplit::InsertRowBelow(ObjectHandle above, int32_t x)
{
    const std::vector<TableRowSpan> rows = Rows();
    const TableRowSpan &span = *FindRowSpan(rows, above);
    TTableRow upper = Record(above);
    TTableRow record = upper;
    record.ColumnsChanged = 1;
    for (int32_t k = 0; k < CellsIn(record); ++k) {
        TTableCell &cell = record.Cells[k];
        const bool split = TwipsNearlyEqual(cell.RightEdge, x);
        cell.Merged = split ? 0 : 1;
        cell.MergeStart = 0;
        // A cell not yet merged becomes the start of a vertical merge that the new row continues.
        // One already merged, as start or as continuation, keeps its flags.
        if (!split && !upper.Cells[k].Merged)
            upper.Cells[k].MergeStart = upper.Cells[k].Merged = 1;
    }
    const std::vector<NewCellFormat> formats(size_t(CellsIn(record)),
                                             CellFormatAt(doc_, span.First));
    TMemory text;
    AppendNewRowText(text, formats, AddRowCopy(doc_, record), nullptr, TableCellParAttrs());
    // One paragraph for each cell and one for the row end.
    InsertParagraphsText(doc_, text, span.End + 1, CellsIn(record) + 1);
    FormatRow(doc_, above, first_, upper);
}

std::vector<CellRef> CellSplit::SplitRows(CellRef cell, int32_t x, int32_t n)
{
    const int32_t R = counts_.Rows;
    std::vector<TableRowSpan> rows = Rows();
    const auto r = size_t(RowIndexOf(rows, cell.Row));
    // Counts the rows below that already continue this cell's vertical merge; these can serve as
    // split rows without inserting any.
    int32_t m = 0;
    while (r + size_t(m) + 1 < rows.size() && MergedAwayAt(Record(rows[r + size_t(m) + 1].Row), x))
        ++m;
    if (m < R - 1) {
        // The missing rows are spread over the m + 1 rows the cell covers, upper ones first. For 5
        // rows and m 1, three are missing: two go below the first covered row and one below the
        // second. Going from the lowest gap up leaves the places of the gaps above unchanged.
        const int32_t extra = R - 1 - m;
        for (int32_t gap = m; gap >= 0; --gap) {
            int32_t count = extra / (m + 1) + (gap < extra % (m + 1) ? 1 : 0);
            ObjectHandle above = rows[r + size_t(gap)].Row;
            for (; count > 0; --count) {
                InsertRowBelow(above, x);
                above = Rows()[size_t(RowIndexOf(Rows(), above)) + 1].Row;
            }
        }
    }
    rows = Rows();
    std::vector<CellRef> used;
    // Less than 1 when the cell covers more rows than are wanted; only some of them then start a
    // new cell. For R 2 and m 3 it is 0.5: row 1 rounds to 0 and is passed over, row 2 gives
    // exactly 1 and is taken, and row 3 is too late as k is 2. The four rows end up as two and
    // two.
    const double A = double(R) / (m + 1);
    int32_t k = 1;
    for (int32_t i = 1; i <= std::max(R - 1, m) && r + size_t(i) < rows.size(); ++i) {
        const double exactA = i * A, exactB = (i + 1) * A;
        const double a = std::nearbyint(exactA), b = std::nearbyint(exactB);
        // With no surplus rows each one is taken. Otherwise row i must round to the share now due,
        // and when the next row rounds to the same share, i wins only if it is strictly closer.
        const bool take = R - 1 >= m || (k <= R - 1 && a == k &&
                                         (b != a || std::abs(exactA - a) < std::abs(exactB - b)));
        if (!take)
            continue;
        const ObjectHandle row = rows[r + size_t(i)].Row;
        TTableRow record = Record(row);
        const int32_t target = CellAt(record, x);
        if (target < 0)
            continue;
        // Starting a merge here ends the one from above; rows below that were not taken now
        // continue this cell.
        record.Cells[target].MergeStart = record.Cells[target].Merged = 1;
        FormatRow(doc_, row, first_, record);
        MoveShare(cell, n, k, R, {row, target});
        used.push_back({row, target});
        ++k;
    }
    return used;
}

void CellSplit::SplitColumnRecord(CellRef cell)
{
    const int32_t C = counts_.Columns;
    TTableRow record = Record(cell.Row);
    const int32_t b = cell.Cell, count = CellsIn(record);
    const int32_t right = record.Cells[b].RightEdge;
    // Whole-number division; the first column takes the remainder because the edges are counted
    // back from the right. A cell from 0 to 1000 in three columns has d 333 and edges 334, 667 and
    // 1000, so the outer edge stays exact.
    const int32_t d = (right - CellLeft(record, b)) / C;
    // Copied from the back, since the cells shift right over their own range. The room for them
    // was checked by FitsRowLimit before the first split.
    std::copy_backward(record.Cells + b + 1, record.Cells + count, record.Cells + count + C - 1);
    for (int32_t j = 1; j < C; ++j)
        record.Cells[b + j] = record.Cells[b];
    for (int32_t j = 0; j < C; ++j)
        record.Cells[b + j].RightEdge = right - (C - 1 - j) * d;
    record.CellCount = count + C - 1;
    FormatRow(doc_, cell.Row, first_, record);
    // Results recorded earlier in this row are now out of place: those right of b shift as a
    // whole, and one that ends at b grows to take in the new columns.
    for (ResultCells &result : results_) {
        if (result.Row != cell.Row)
            continue;
        if (result.First > b)
            result.First += C - 1;
        if (result.Last >= b)
            result.Last += C - 1;
    }
    const CellSpan span = Span(cell);
    // Counted before any share moves, so all shares are worked out from the same total.
    const int32_t n = span.Count();
    InsertEmptyCells(doc_, C - 1, span.First, span.End);
    for (int32_t j = 1; j < C; ++j)
        MoveShare(cell, n, j, C, {cell.Row, cell.Cell + j});
}

// The cell and the merged-away cells below it that continue its vertical merge.
void CellSplit::SplitColumns(CellRef cell)
{
    const TTableRow &record = Record(cell.Row);
    const int32_t x = record.Cells[cell.Cell].RightEdge;
    // The whole column is collected before the first record changes, while the edge at x still
    // belongs to the unsplit cells.
    std::vector<CellRef> column{cell};
    if (record.Cells[cell.Cell].MergeStart) {
        const std::vector<TableRowSpan> rows = Rows();
        for (auto r = size_t(RowIndexOf(rows, cell.Row)) + 1; r < rows.size(); ++r) {
            const TTableRow &below = Record(rows[r].Row);
            if (!MergedAwayAt(below, x))
                break;
            column.push_back({rows[r].Row, CellAt(below, x)});
        }
    }
    for (auto it = column.rbegin(); it != column.rend(); ++it)
        SplitColumnRecord(*it);
}

void CellSplit::Split(CellRef cell)
{
    const int32_t x = Record(cell.Row).Cells[cell.Cell].RightEdge;
    std::vector<CellRef> cells{cell};
    // Rows come before columns: SplitRows finds the cell in other rows by its right edge x, which
    // after a column split would match only the rightmost part.
    if (counts_.Rows > 1) {
        const std::vector<CellRef> used = SplitRows(cell, x, Span(cell).Count());
        cells.insert(cells.end(), used.begin(), used.end());
    }
    for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
        // Recorded before the columns are split, so that a column split further left can still
        // correct it later.
        results_.push_back({it->Row, it->Cell, it->Cell});
        if (counts_.Columns > 1)
            SplitColumns(*it);
        results_.back().Last = it->Cell + counts_.Columns - 1;
    }
}

void CellSplit::Select(int32_t caretPar, bool keep)
{
    TPostActions &post = CurrentPostActions(doc_);
    TCompoundFragment &selection = *post.Selection;
    ResetFragment(selection);
    selection.SetCount(0);
    // With keep false nothing is selected, because normalizing has deleted rows and a recorded
    // handle may no longer have one.
    for (const ResultCells &result : keep ? results_ : std::vector<ResultCells>{}) {
        const CellSpan first = Span({result.Row, result.First});
        const CellSpan last = Span({result.Row, result.Last});
        if (first.Count() == 0 || last.Count() == 0)
            continue;
        TTextRange range;
        MakeRange(first.First, 0, last.Last(), doc_.ParagraphAt(last.Last())->Length(), range);
        selection.InsertRange(selection.Count(), range);
    }
    // Results were recorded from the last cell back, so the ranges went in out of text order.
    selection.Normalize();
    SetPos(caretPar, 0, doc_.Caret);
    post.Caret = doc_.Caret;
}

// Every row's cell count after the split stays within 63: each split cell adds C - 1 cells
// to its row and to the rows its vertical merge spans.
bool FitsRowLimit(TDoc &doc, const std::vector<int32_t> &listed, int32_t columns)
{
    std::map<ObjectHandle, int32_t> added;
    const std::vector<TableRowSpan> rows = TableRowSpans(doc, listed.front());
    for (int32_t par : listed) {
        if (IsParInMergedCell(doc, par))
            continue;
        const ObjectHandle handle = GetTableRowHandle(doc, par);
        const TTableCell &cell = doc.TableRow(handle)->Cells[GetCellIndex(doc, par)];
        // Several selected cells in one row add up: a row of 60 cells with two of them split into
        // three columns would reach 64 and is refused.
        added[handle] += columns - 1;
        for (auto r = size_t(RowIndexOf(rows, handle)) + 1;
             cell.MergeStart && r < rows.size() &&
             MergedAwayAt(*doc.TableRow(rows[r].Row), cell.RightEdge);
             ++r)
            added[rows[r].Row] += columns - 1;
    }
    for (const auto &[row, more] : added)
        if (CellsIn(*doc.TableRow(row)) + more > kMaxTableCells)
            return false;
    return true;
}

} // namespace

SplitCounts StoredSplitCounts()
{
    const PackedBytes &bytes = GetOptionsHolder().General.TblData;
    SplitCounts counts;
    // A zero byte counts as not set and gives the default, and larger values are capped at the
    // cell limit.
    counts.Columns = bytes[kSplitColumnsByte]
                         ? std::min<int32_t>(bytes[kSplitColumnsByte], kMaxTableCells)
                         : kDefaultSplit.Columns;
    counts.Rows = bytes[kSplitRowsByte] ? std::min<int32_t>(bytes[kSplitRowsByte], kMaxTableCells)
                                        : kDefaultSplit.Rows;
    // One by one would split nothing, so the columns go back to their default.
    if (counts.Columns == 1 && counts.Rows == 1)
        counts.Columns = kDefaultSplit.Columns;
    return counts;
}

void StoreSplitCounts(const SplitCounts &counts)
{
    PackedBytes &bytes = GetOptionsHolder().General.TblData;
    // The lower bound of 1 keeps zero free to mean not set when the counts are read back.
    bytes[kSplitColumnsByte] = static_cast<uint8_t>(std::clamp(counts.Columns, 1, kMaxTableCells));
    bytes[kSplitRowsByte] = static_cast<uint8_t>(std::clamp(counts.Rows, 1, kMaxTableCells));
}

// Gives the first paragraph of each selected cell, or of the caret's cell without a selection. Row
// ends are left out, so the list can be empty even inside a table.
std::vector<int32_t> GetSelectedCellRanges(const TDoc &doc)
{
    std::vector<int32_t> firsts;
    TTextRange cell;
    if (!HasSelection(doc)) {
        if (IsParInTable(doc, doc.Caret.Par) && !IsRowEndPar(doc, doc.Caret.Par)) {
            GetCellRange(doc, doc.Caret.Par, cell);
            firsts.push_back(cell.Start.Par);
        }
        return firsts;
    }
    std::unique_ptr<TCompoundFragment> cells = SelectTableCells(doc, doc.Selection());
    for (int32_t i = 0; i < cells->Count() && !IsFragmentEmpty(cells.get()); ++i) {
        const TTextRange &range = *cells->GetRange(i);
        for (int32_t p = range.Start.Par; p <= range.End.Par && IsParInTable(doc, p);) {
            GetCellRange(doc, p, cell);
            if (!IsRowEndPar(doc, p))
                firsts.push_back(cell.Start.Par);
            // Jumps from cell to cell, so a cell of several paragraphs is listed once.
            p = cell.End.Par + 1;
        }
    }
    ReleaseFragment(std::move(cells));
    return firsts;
}

// Returns false only when a row would get too many cells; that is checked before any edit, so the
// document is then unchanged. Having no cell to split counts as success.
bool SplitCells(TDoc &doc, const SplitCounts &counts)
{
    const std::vector<int32_t> listed = GetSelectedCellRanges(doc);
    if (listed.empty())
        return true;
    if (counts.Columns > 1 && !FitsRowLimit(doc, listed, counts.Columns)) {
        GetOperationMessages().ShowInfoMessage(kTextThisOperationWouldExceedTheMaximum);
        return false;
    }
    TTextRange table;
    GetTableRange(doc, listed.front(), table);
    CellSplit split(doc, table.Start.Par, counts);
    {
        StateFlagScope scope(doc, {sfOuterTableOperation, sfTypeOverCellMarks}, {sfDeleting});
        // Last cell first: the listed paragraph numbers were taken before the split and stay right
        // only for cells in front of the one being changed. Cells merged away are skipped, as they
        // are handled with the cell that starts their merge.
        for (auto it = listed.rbegin(); it != listed.rend(); ++it)
            if (!IsParInMergedCell(doc, *it))
                split.Split({GetTableRowHandle(doc, *it), GetCellIndex(doc, *it)});
    }
    const bool rowsDeleted = (NormalizeTable(doc, table.Start.Par) & 1) != 0;
    split.Select(listed.front(), !rowsDeleted);
    return true;
}
