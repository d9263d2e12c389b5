// Columns and cells: ocInsertAtTableMarker with a column marker, ocInsertColumnsLeft and
// ocInsertColumnsRight (columns left and right of the selected cells), ocInsertCells shifting cells
// right, and the 63-cell limit.
#include "document/OperationMessages.h"
#include "document/TDoc.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TTableRowFormat.h"
#include "document/tables/TableGeometry.h"
#include "document/tables/TableQueries.h"
#include "document/tables/TableSelection.h"
#include "document/undo/UndoRedo.h"
#include "editing/tables/TableOperations.h"
#include "editing/tables/TableRowText.h"
#include "editing/text/TextEditStateFlags.h"
#include "embedded/UITextIds.h"
#include "platform/MulDiv.h"

#include <algorithm>
#include <climits>
#include <optional>

namespace {

constexpr int32_t kSmallestSharedColumn = 180; // twips

int32_t Cells(const TTableRow &row)
{
    return std::clamp(row.CellCount, 0, kMaxTableCells);
}

int32_t LeftOf(const TTableRow &row, int32_t k)
{
    return k == 0 ? row.LeftEdge : row.Cells[k - 1].RightEdge;
}

int32_t WidthOf(const TTableRow &row, int32_t k)
{
    return row.Cells[k].RightEdge - LeftOf(row, k);
}

// The cell right of a boundary at x: 0 at the row's left edge, k + 1 after cell k; none
// when no boundary of the row lies within 3 twips of x.
std::optional<int32_t> CellAfterBoundary(const TTableRow &row, int32_t x)
{
    if (TwipsNearlyEqual(row.LeftEdge, x))
        return 0;
    const int32_t k = LastCellWithRightEdge(row, x);
    return k >= 0 ? std::optional<int32_t>(k + 1) : std::nullopt;
}

void TellTooManyColumns()
{
    GetOperationMessages().ShowInfoMessage(kTextThisOperationWouldExceedTheMaximum);
}

// The records of n new cells, copies of cell source, go in at index i, each width wide,
// starting at cell i's left boundary; the cells from i on move right.
void InsertCellRecords(TTableRow &row, int32_t i, int32_t n, int32_t source, int32_t width)
{
    // The row must have room for n more cells; callers check this against kMaxTableCells.
    const int32_t count = Cells(row);
    const int32_t left = LeftOf(row, i);
    // Copied before the shift, which may overwrite the source cell.
    const TTableCell copy = row.Cells[source];
    // Goes from the last cell down so that no record is overwritten before it has moved.
    for (int32_t k = count - 1; k >= i; --k) {
        row.Cells[k + n] = row.Cells[k];
        row.Cells[k + n].RightEdge += n * width;
    }
    // With i = 1, n = 2, left 1000 and width 500, the new cells end at 1500 and 2000, and an old
    // cell 1 ending at 1800 now ends at 2800.
    for (int32_t j = 0; j < n; ++j) {
        row.Cells[i + j] = copy;
        row.Cells[i + j].RightEdge = left + (j + 1) * width;
    }
    row.CellCount = count + n;
}

// The format of the cell beside a new one: at the end of its last paragraph.
NewCellFormat FormatAtCellEnd(TDoc &doc, const std::vector<int32_t> &starts, int32_t k)
{
    // The paragraph before the next cell's start is this cell's last one, and Length() - 1 is the
    // offset of its mark.
    const int32_t last = starts[size_t(k) + 1] - 1;
    NewCellFormat format{};
    GetCharFormatAt(doc, {last, doc.ParagraphAt(last)->Length() - 1}, format.Chars);
    format.Par = doc.ParagraphAt(last)->Attrs();
    return format;
}

// n empty cell paragraphs at the start of cell i of the row (its row-end paragraph when i
// is the cell count).
TTextPos InsertCellParagraphs(TDoc &doc, const TableRowSpan &span, int32_t i, int32_t n,
                              const NewCellFormat &format)
{
    const std::vector<int32_t> starts = CellStarts(doc, span);
    TMemory text;
    for (int32_t j = 0; j < n; ++j)
        AppendCellParagraph(text, format);
    return InsertParagraphsText(doc, text, starts[size_t(std::min<size_t>(i, starts.size() - 1))],
                                n);
}

// The records must match the spans one for one and in the same order. They are applied in a single
// call, after the callers have inserted the cell paragraphs.
void RecordRows(TDoc &doc, const std::vector<TableRowSpan> &spans, std::vector<TTableRow> records,
                int32_t anchor)
{
    TFormatRowsParams params;
    params.Anchor = anchor;
    for (const TableRowSpan &span : spans)
        params.Rows.push_back(span.Row);
    params.NewRecords = std::move(records);
    FormatRows(doc, std::move(params));
}

// Returns copies, so the new edges can be worked out without touching the document's records.
std::vector<TTableRow> RowRecords(const TDoc &doc, const std::vector<TableRowSpan> &spans)
{
    std::vector<TTableRow> records;
    for (const TableRowSpan &span : spans)
        records.push_back(*doc.TableRow(span.Row));
    return records;
}

// The block of selected whole columns a column at the marker takes its room from.
struct ColumnBlock
{
    std::vector<int32_t> Edges; // right edges of the listed cells
    int32_t Sum = 0;
    int32_t Smallest = INT32_MAX;
    // These start values let min and max work from the first cell on; they mean nothing while
    // Edges is empty.
    int32_t First = INT32_MAX, Last = -1;
    int32_t Count() const { return static_cast<int32_t>(Edges.size()); }
    bool Lists(int32_t right) const
    {
        return std::any_of(Edges.begin(), Edges.end(),
                           [right](int32_t e) { return TwipsNearlyEqual(e, right); });
    }
};

ColumnBlock SelectedBlock(TDoc &doc, const TableRowSpan &firstRow)
{
    ColumnBlock block;
    // Only a selection of whole columns or of all rows can lend room; any other gives an empty
    // block.
    const uint8_t extent = HasSelection(doc) ? GetTableSelectionExtent(doc) : uint8_t(tseNone);
    if (extent != tseColumns && extent != tseAllRows)
        return block;
    const TTableRow &row = *doc.TableRow(firstRow.Row);
    const TCompoundFragment &selection = doc.Selection();
    for (int32_t i = 0; i < selection.Count(); ++i) {
        // The selection's ranges are taken as running in document order, so the first one outside
        // the first row ends the search.
        const TTextRange &range = *selection.GetRange(i);
        if (range.Start.Par < firstRow.First || range.Start.Par > firstRow.End)
            break;
        const int32_t from = GetCellIndex(doc, range.Start.Par);
        // A range running past the row is cut at its row-end paragraph, and the index there at the
        // last cell.
        const int32_t to =
            std::min(GetCellIndex(doc, std::min(range.End.Par, firstRow.End)), Cells(row) - 1);
        for (int32_t k = from; k <= to; ++k) {
            block.Edges.push_back(row.Cells[k].RightEdge);
            block.Sum += WidthOf(row, k);
            block.Smallest = std::min(block.Smallest, WidthOf(row, k));
            block.First = std::min(block.First, k);
            block.Last = std::max(block.Last, k);
        }
    }
    return block;
}

// The block lends its room when its cells stay at least 180 twips wide and every row
// has the first row's edges over the span from the block to x.
bool BlockLendsRoom(const ColumnBlock &block, const std::vector<TTableRow> &rows, int32_t x)
{
    // Two columns with a smallest width of 300 would keep 200 and pass; a single one of 350 would
    // keep 175 and fail.
    const int32_t n = block.Count();
    if (n == 0 || n * block.Smallest / (n + 1) < kSmallestSharedColumn)
        return false;
    const TTableRow &first = rows.front();
    const std::optional<int32_t> after = CellAfterBoundary(first, x);
    if (!after)
        return false;
    // The cell that ends at x, or cell 0 when x is the left edge. The span compared below reaches
    // from the block to this cell.
    const int32_t at = std::max(*after - 1, 0);
    const int32_t lo = std::min(block.First, at), hi = std::max(block.Last, at);
    for (const TTableRow &row : rows)
        for (int32_t k = lo; k <= hi; ++k)
            if (Cells(row) <= hi ||
                !TwipsNearlyEqual(row.Cells[k].RightEdge, first.Cells[k].RightEdge))
                return false;
    return true;
}

int32_t NarrowestCellAt(const std::vector<TTableRow> &rows, int32_t x)
{
    int32_t width = INT32_MAX;
    for (const TTableRow &row : rows) {
        // Takes the cell that ends at x, or the first cell when x is the row's left edge.
        const int32_t k = TwipsNearlyEqual(row.LeftEdge, x) ? 0 : LastCellWithRightEdge(row, x);
        if (k >= 0 && k < Cells(row))
            width = std::min(width, WidthOf(row, k));
    }
    // 0 means that no row has a boundary at x.
    return width == INT32_MAX ? 0 : width;
}

// A cell's left side is the right edge of the cell before it, so this widens cell from by w and
// moves the later cells without resizing them. A negative w narrows it.
void ShiftRow(TTableRow &row, int32_t from, int32_t w)
{
    for (int32_t k = from; k < Cells(row); ++k)
        row.Cells[k].RightEdge += w;
}

// Block cells shrink to n/(n+1) of their width; the cells after each move left.
void ShrinkBlockCells(TTableRow &row, const ColumnBlock &block)
{
    const int32_t n = block.Count();
    // The cells are collected first because shrinking moves the right edges that Lists compares.
    std::vector<int32_t> listed;
    for (int32_t k = 0; k < Cells(row); ++k)
        if (block.Lists(row.Cells[k].RightEdge))
            listed.push_back(k);
    for (int32_t k : listed) {
        const int32_t width = WidthOf(row, k);
        // Two cells of 900 shrink to 600 each and free 600 in all, the same as Sum / (n + 1) =
        // 1800 / 3, so the new column fits into the old table width.
        ShiftRow(row, k, platform::MulDiv(width, n, n + 1) - width);
    }
}

} // namespace

// Adds one column at the marker's x. The new width comes out of the selected columns when they can
// lend it; otherwise the rows grow by the width of the narrowest cell at x. Paragraphs go in row
// by row while the record changes gather in copies, which are applied together at the end.
void InsertColumnAtMarker(TDoc &doc)
{
    const int32_t x = doc.TableMarker.X;
    const std::vector<TableRowSpan> spans = TableRowSpans(doc, doc.TableMarker.Anchor);
    std::vector<TTableRow> rows = RowRecords(doc, spans);
    const ColumnBlock block = SelectedBlock(doc, spans.front());
    const bool lends = BlockLendsRoom(block, rows, x);
    const int32_t w = lends ? block.Sum / (block.Count() + 1) : NarrowestCellAt(rows, x);
    std::optional<TTextPos> caret;
    // From the last row up, so that inserted paragraphs do not shift the spans of the rows still
    // to come.
    for (size_t r = rows.size(); r-- > 0;) {
        TTableRow &row = rows[r];
        const std::optional<int32_t> b = CellAfterBoundary(row, x);
        // A row that starts right of x gets no cell and moves right as a whole.
        if (row.LeftEdge > x + kNearTwips) {
            row.LeftEdge += w;
            ShiftRow(row, 0, w);
        } else if (!b) {
            // No boundary of this row lies at x, so the cell that spans x is widened by w in place
            // of a new one.
            for (int32_t k = 0; k < Cells(row); ++k)
                if (LeftOf(row, k) < x - kNearTwips && row.Cells[k].RightEdge > x + kNearTwips) {
                    ShiftRow(row, k, w);
                    break;
                }
        } else if (Cells(row) < kMaxTableCells) {
            // Shrinking moves the edges but not the cell indices, so b stays valid. A full row
            // never gets here and keeps its record.
            if (lends)
                ShrinkBlockCells(row, block);
            const int32_t source = std::max(*b - 1, 0);
            const std::vector<int32_t> starts = CellStarts(doc, spans[r]);
            NewCellFormat format = CellFormatAt(doc, starts[size_t(source)]);
            // Overwritten by each row, so the caret ends up in the topmost row that received a
            // cell.
            caret = InsertCellParagraphs(doc, spans[r], *b, 1, format);
            // The cell goes in with width 0, and ShiftRow then gives it the width w and moves the
            // cells after it.
            InsertCellRecords(row, *b, 1, source, 0);
            ShiftRow(row, *b, w);
        }
    }
    RecordRows(doc, spans, std::move(rows), spans.front().First);
    if (caret) {
        doc.Caret = *caret;
        CurrentPostActions(doc).Caret = *caret;
    }
    ResetFragment(*CurrentPostActions(doc).Selection);
}

namespace {

// The cells an insertion is beside: the given ones, the selection widened to whole cells,
// or the caret's cell.
std::unique_ptr<TCompoundFragment> TargetCells(TDoc &doc, const TCompoundFragment *given)
{
    // The result is a copy in each case, which the caller must hand back with ReleaseFragment.
    if (given)
        return CloneFragment(*given);
    if (HasSelection(doc)) {
        std::unique_ptr<TCompoundFragment> cells = CloneFragment(doc.Selection());
        JoinRangesInSameCell(doc, *cells);
        // If joining leaves no range, the selection is used as it stands.
        return cells->Count() > 0 ? std::move(cells) : CloneFragment(doc.Selection());
    }
    TTextRange cell;
    GetCellRange(doc, doc.Caret.Par, cell);
    return FragmentFromRange(cell);
}

bool InOneTable(const TDoc &doc, const TCompoundFragment &cells)
{
    // Needs at least one range.
    const int32_t first = cells.GetRange(0)->Start.Par;
    for (int32_t i = 0; i < cells.Count(); ++i) {
        const TTextRange &range = *cells.GetRange(i);
        if (!InSameTable(doc, first, range.Start.Par) || !InSameTable(doc, first, range.End.Par))
            return false;
    }
    return true;
}

bool OnlyRowEnds(const TDoc &doc, const TCompoundFragment &cells)
{
    // Looks at the ranges' starts only. It is also true for no ranges, so callers test the count
    // first.
    for (int32_t i = 0; i < cells.Count(); ++i)
        if (!IsRowEndPar(doc, cells.GetRange(i)->Start.Par))
            return false;
    return true;
}

// The cells the ranges starting in the first range's row cover: how many, and the
// leftmost and rightmost.
struct CoveredCells
{
    int32_t Count = 0;
    int32_t First = INT32_MAX;
    int32_t Last = -1;
};

CoveredCells CoveredInFirstRow(const TDoc &doc, const TCompoundFragment &cells,
                               const TableRowSpan &row)
{
    CoveredCells covered;
    const int32_t count = Cells(*doc.TableRow(row.Row));
    for (int32_t i = 0; i < cells.Count(); ++i) {
        const TTextRange &range = *cells.GetRange(i);
        if (range.Start.Par < row.First || range.Start.Par > row.End)
            continue;
        const int32_t a = std::min(GetCellIndex(doc, range.Start.Par), count - 1);
        const int32_t b = std::min(GetCellIndex(doc, std::min(range.End.Par, row.End)), count - 1);
        // Selected cells 1 and 3 in separate ranges give Count 2, First 1 and Last 3; the gap
        // between them is not counted.
        covered.Count += b - a + 1;
        covered.First = std::min(covered.First, a);
        covered.Last = std::max(covered.Last, b);
    }
    return covered;
}

// The narrowest cell beside x on the insertion side over the rows; the first row's last
// cell when no row has one.
int32_t NewColumnWidth(const std::vector<TTableRow> &rows, int32_t x, bool left)
{
    int32_t width = INT32_MAX;
    for (const TTableRow &row : rows) {
        std::optional<int32_t> k = CellAfterBoundary(row, x);
        // The index names the cell right of x. When inserting to the right, the neighbour is the
        // cell on the other side, and at the row's left edge that is -1, which is skipped below.
        if (k && !left)
            k = *k - 1;
        if (k && *k >= 0 && *k < Cells(row))
            width = std::min(width, WidthOf(row, *k));
    }
    if (width != INT32_MAX)
        return width;
    const TTableRow &first = rows.front();
    return Cells(first) > 0 ? WidthOf(first, Cells(first) - 1) : 0;
}

// Where a row receives new cells: the index of the first new cell, or none.
std::optional<int32_t> ReceivingIndex(const TTableRow &row, int32_t x, bool left, bool append)
{
    if (append)
        return Cells(row) > 0 ? std::optional<int32_t>(Cells(row)) : std::nullopt;
    const std::optional<int32_t> b = CellAfterBoundary(row, x);
    // A row without a cell on the side to copy from gets nothing: on the left that is its end
    // boundary, on the right its left edge.
    if (!b || (left && *b >= Cells(row)) || (!left && *b == 0))
        return std::nullopt;
    return b;
}

} // namespace

// Inserts as many columns as the first row has covered cells. Given cells limit the change to the
// row of the first one; otherwise each row of the table with a matching boundary takes part. False
// means that a row would exceed the limit; cells that cannot be used return true without a change.
// With checkOnly nothing is changed and no message appears.
bool InsertColumns(TDoc &doc, bool left, const TCompoundFragment *given, bool checkOnly)
{
    std::unique_ptr<TCompoundFragment> cells = TargetCells(doc, given);
    const bool usable = cells->Count() > 0 && IsParInTable(doc, cells->GetRange(0)->Start.Par) &&
                        InOneTable(doc, *cells);
    if (!usable) {
        ReleaseFragment(std::move(cells));
        return true;
    }
    const int32_t firstPar = cells->GetRange(0)->Start.Par;
    const TableRowSpan firstRow = RowSpanOf(doc, firstPar);
    const std::vector<TableRowSpan> spans =
        given ? std::vector<TableRowSpan>{firstRow} : TableRowSpans(doc, firstPar);
    const bool append = OnlyRowEnds(doc, *cells);
    const CoveredCells covered = CoveredInFirstRow(doc, *cells, firstRow);
    ReleaseFragment(std::move(cells));
    if (!append && covered.Count < 1)
        return true;
    // Cells appended at the row's end copy the cell to their left, so they count as an insertion
    // to the right.
    left = left && !append;
    const int32_t n = append ? 1 : covered.Count;
    std::vector<TTableRow> rows = RowRecords(doc, spans);
    const TTableRow &first = *doc.TableRow(firstRow.Row);
    // The new columns go beside the covered cells as a block: for cells 1 and 3, inserting right
    // puts two columns at the right edge of cell 3.
    const int32_t x = append ? 0
                      : left ? LeftOf(first, covered.First)
                             : first.Cells[covered.Last].RightEdge;
    // Checks the receiving rows before the first edit, so a refusal leaves the document as it was.
    for (const TTableRow &row : rows)
        if (ReceivingIndex(row, x, left, append) && Cells(row) + n > kMaxTableCells) {
            if (!checkOnly)
                TellTooManyColumns();
            return false;
        }
    if (checkOnly)
        return true;

    TTextRange table;
    GetTableRange(doc, firstPar, table);
    const int32_t width = NewColumnWidth(rows, x, left);
    {
        StateFlagScope scope(doc, {sfOuterTableOperation});
        // The last row comes first, which keeps the spans of the rows above valid.
        for (size_t r = rows.size(); r-- > 0;) {
            const std::optional<int32_t> i = ReceivingIndex(rows[r], x, left, append);
            if (!i)
                continue;
            // The same neighbour supplies the text format and the cell record.
            const int32_t beside = left ? *i : *i - 1;
            const std::vector<int32_t> starts = CellStarts(doc, spans[r]);
            InsertCellParagraphs(doc, spans[r], *i, n, FormatAtCellEnd(doc, starts, beside));
            InsertCellRecords(rows[r], *i, n, beside, width);
        }
        RecordRows(doc, spans, std::move(rows), table.Start.Par);
    }
    NormalizeTable(doc, table.Start.Par);
    ResetFragment(*CurrentPostActions(doc).Selection);
    return true;
}

// Stricter than InsertColumns: one full row anywhere in the marker's table is enough to refuse,
// even if it would receive no cell.
bool CanAddTableColumn(TDoc &doc)
{
    const int32_t anchor = doc.TableMarker.Anchor;
    if (anchor < 0 || anchor >= doc.ParagraphCount() || !IsParInTable(doc, anchor))
        return false;
    for (const TableRowSpan &span : TableRowSpans(doc, anchor))
        if (doc.TableRow(span.Row)->CellCount >= kMaxTableCells) {
            TellTooManyColumns();
            return false;
        }
    return true;
}

// Inserts cells row by row. Shifting down is handed to ShiftCellsDown unless only row ends are
// selected; otherwise each row's ranges form a group, and InsertColumns puts new cells to their
// left in that row alone.
void InsertCells(TDoc &doc, uint8_t mode)
{
    std::unique_ptr<TCompoundFragment> cells = TargetCells(doc, nullptr);
    if (cells->Count() == 0 || !IsParInTable(doc, cells->GetRange(0)->Start.Par)) {
        ReleaseFragment(std::move(cells));
        return;
    }
    if (mode == icmShiftDown && !OnlyRowEnds(doc, *cells)) {
        ReleaseFragment(std::move(cells));
        ShiftCellsDown(doc);
        return;
    }
    // Runs of ranges starting in one row, the last row's first.
    std::vector<std::unique_ptr<TCompoundFragment>> groups;
    // Because the last row's group comes first, inserting for one group leaves the paragraph
    // numbers in the groups still to come valid.
    for (int32_t i = cells->Count() - 1; i >= 0;) {
        const TableRowSpan row = RowSpanOf(doc, cells->GetRange(i)->Start.Par);
        int32_t begin = i;
        while (begin > 0 &&
               RowSpanOf(doc, cells->GetRange(begin - 1)->Start.Par).First == row.First)
            --begin;
        auto group = AcquireFragment();
        group->SetCount(0);
        for (int32_t k = begin; k <= i; ++k)
            group->InsertRange(group->Count(), *cells->GetRange(k));
        groups.push_back(std::move(group));
        i = begin - 1;
    }
    // Taken before the edits; the insertions do not move the table's first paragraph number, so it
    // still serves for normalizing.
    TTextRange table;
    GetTableRange(doc, cells->GetRange(0)->Start.Par, table);
    ReleaseFragment(std::move(cells));
    bool fits = true;
    // The groups are checked before any is inserted, so either all fit or none is changed. These
    // checks are silent, which leaves a single message below.
    for (const auto &group : groups)
        fits = fits && InsertColumns(doc, true, group.get(), true);
    if (!fits) {
        TellTooManyColumns();
    } else {
        StateFlagScope scope(doc, {sfOuterTableOperation});
        for (const auto &group : groups)
            InsertColumns(doc, true, group.get(), false);
    }
    // The groups are handed back whether or not the cells fitted.
    for (auto &group : groups)
        ReleaseFragment(std::move(group));
    if (fits)
        NormalizeTable(doc, table.Start.Par);
}
