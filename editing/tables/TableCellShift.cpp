// ocInsertCells shifting cells down: each selected cell moves down its column by as many rows
// as the selection has rows, the cells below it going down with it into new rows at the
// table's end, and the selected cells are left empty.
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TTableRowFormat.h"
#include "document/tables/TableGeometry.h"
#include "document/tables/TableQueries.h"
#include "document/tables/TableSelection.h"
#include "document/undo/UndoRedo.h"
#include "editing/tables/TableOperations.h"
#include "editing/tables/TableRowText.h"
#include "editing/text/TextDeletion.h"
#include "editing/text/TextEditStateFlags.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace {

// Work marks of the cells while the shift runs.
enum : uint8_t
{
    // Takes no part in the running pass; SearchRow may pick the cell, and its content is then
    // pushed down.
    wmUntouched = 0,
    // Holds selected content that still has to go down; the mark travels with the content.
    wmToShift = 1,
    // Free to receive content, which ends a chain.
    wmEmpty = 2,
    // Received pushed content in this pass; the next pass turns it back into wmUntouched.
    wmFilled = 3,
    // No chain was found for the cell, so its content stays and later passes do not try it again.
    wmNoRoom = 4,
};

// Names a cell by row handle and index, because paragraph numbers change with each move of text.
struct CellRef
{
    ObjectHandle Row;
    int32_t Cell;
};

// Moves the marked cells down one chain step per Pass. A pass finds, for each cell to shift, the
// cells below it as far as an empty one, then moves their contents down starting from the bottom.
// The marks are kept per row handle and must hold one entry per cell of the row.
class CellShift
{
public:
    CellShift(TDoc &doc, int32_t tableFirst) : doc_(doc), first_(tableFirst) {}

    // Sizes the row's marks to its cell count, so it must run before Mark or MarkOf: their at()
    // throws on an index the vector lacks.
    void MarkRow(ObjectHandle row, uint8_t mark) { marks_[row].assign(size_t(Cells(row)), mark); }
    void Mark(CellRef cell, uint8_t mark) { marks_[cell.Row].at(size_t(cell.Cell)) = mark; }
    uint8_t MarkOf(CellRef cell) { return marks_[cell.Row].at(size_t(cell.Cell)); }
    void Pass();
    std::vector<CellRef> Marked(uint8_t mark, const std::vector<ObjectHandle> &rows);

private:
    int32_t Cells(ObjectHandle row) const
    {
        return std::clamp(doc_.TableRow(row)->CellCount, 0, kMaxTableCells);
    }
    std::vector<TableRowSpan> Rows() const { return TableRowSpans(doc_, first_); }
    std::optional<int32_t> SearchRow(ObjectHandle row, int32_t left, int32_t right);
    std::optional<int32_t> AppendCell(const TableRowSpan &row);
    std::optional<std::vector<CellRef>> Chain(size_t r, int32_t k);
    void Shift(const std::vector<CellRef> &chain);
    void MoveCellDown(CellRef upper, CellRef lower);

    TDoc &doc_;
    int32_t first_;
    std::map<ObjectHandle, std::vector<uint8_t>> marks_;
};

std::optional<int32_t> CellShift::SearchRow(ObjectHandle handle, int32_t left, int32_t right)
{
    const TTableRow &row = *doc_.TableRow(handle);
    const std::vector<uint8_t> &marks = marks_[handle];
    // The search starts right of the last cell that is to shift, filled or without room, so
    // contents moved earlier keep their left-to-right order. Marks untouched, filled, untouched
    // give start 2.
    int32_t start = 0;
    for (int32_t j = 0; j < Cells(handle); ++j)
        if (marks[size_t(j)] != wmUntouched && marks[size_t(j)] != wmEmpty)
            start = j + 1;
    // The last cell is already taken; the caller then tries to append one.
    if (start >= Cells(handle))
        return std::nullopt;
    const auto inside = [&](int32_t v) { return v > left + kNearTwips && v < right - kNearTwips; };
    std::optional<int32_t> endsLeft;
    for (int32_t j = start; j < Cells(handle); ++j) {
        const int32_t a = j == 0 ? row.LeftEdge : row.Cells[j - 1].RightEdge;
        const int32_t b = row.Cells[j].RightEdge;
        const bool shares = TwipsNearlyEqual(a, left) || TwipsNearlyEqual(a, right) ||
                            TwipsNearlyEqual(b, left) || TwipsNearlyEqual(b, right);
        if (shares || (a <= left && b >= right) || inside(a) || inside(b))
            return j;
        if (b <= left)
            endsLeft = j;
    }
    // With no match, the last searched cell that ends at or before left is taken, or else the
    // first one searched.
    return endsLeft ? endsLeft : start;
}

// A cell appended to a row with no cell left to search, as wide as its last cell.
std::optional<int32_t> CellShift::AppendCell(const TableRowSpan &span)
{
    const int32_t count = Cells(span.Row);
    // An empty row has no cell to copy, and a full one cannot grow.
    if (count == 0 || count >= kMaxTableCells)
        return std::nullopt;
    // The new paragraph copies the format at the start of the last cell and goes in before the
    // row-end paragraph, which makes it the row's last cell.
    const std::vector<int32_t> starts = CellStarts(doc_, span);
    TMemory text;
    AppendCellParagraph(text, CellFormatAt(doc_, starts[size_t(count) - 1]));
    InsertParagraphsText(doc_, text, span.End, 1);
    TTableRow record = *doc_.TableRow(span.Row);
    const TTableCell &last = record.Cells[count - 1];
    // For right edges 1000 and 2500 the width is 1500, and the new cell ends at 4000.
    const int32_t width =
        last.RightEdge - (count > 1 ? record.Cells[count - 2].RightEdge : record.LeftEdge);
    record.Cells[count] = last;
    record.Cells[count].RightEdge = last.RightEdge + width;
    record.CellCount = count + 1;
    FormatRow(doc_, span.Row, first_, record);
    // The marks must grow with the row, or MarkOf would throw for the new index. Being empty, the
    // cell also ends the chain that asked for it.
    marks_[span.Row].push_back(wmEmpty);
    return count;
}

// The cells from row r's cell k down to the first empty one; none when a row has no room.
std::optional<std::vector<CellRef>> CellShift::Chain(size_t r, int32_t k)
{
    const std::vector<TableRowSpan> rows = Rows();
    const TTableRow &top = *doc_.TableRow(rows[r].Row);
    // Both edges are copied before the loop, since AppendCell can replace row records while the
    // chain is built.
    const int32_t left = k == 0 ? top.LeftEdge : top.Cells[k - 1].RightEdge;
    const int32_t right = top.Cells[k].RightEdge;
    std::vector<CellRef> chain{{rows[r].Row, k}};
    for (size_t below = r + 1; below < rows.size(); ++below) {
        // Read again for each row because an appended cell shifts the paragraph numbers after it.
        // The number of rows does not change, so the loop bound holds.
        const TableRowSpan span = Rows()[below];
        std::optional<int32_t> j = SearchRow(span.Row, left, right);
        if (!j)
            j = AppendCell(span);
        if (!j)
            return std::nullopt;
        const CellRef cell{span.Row, *j};
        // A merged-away cell is passed over and the content goes on to a row further down.
        if (IsMergedAway(doc_.TableRow(span.Row)->Cells[*j]))
            continue;
        chain.push_back(cell);
        if (MarkOf(cell) == wmEmpty)
            return chain;
    }
    // The table ended before an empty cell was found. Cells appended on the way stay in their
    // rows.
    return std::nullopt;
}

// The lower cell takes the upper one's record (its own right edge kept) and text; the
// upper cell is left empty.
void CellShift::MoveCellDown(CellRef upper, CellRef lower)
{
    const std::vector<TableRowSpan> rows = Rows();
    const TableRowSpan &up = *FindRowSpan(rows, upper.Row);
    const TableRowSpan &down = *FindRowSpan(rows, lower.Row);
    TTableRow record = *doc_.TableRow(lower.Row);
    // Keeping the right edge leaves the column widths of the lower row as they were.
    const int32_t right = record.Cells[lower.Cell].RightEdge;
    record.Cells[lower.Cell] = doc_.TableRow(upper.Row)->Cells[upper.Cell];
    record.Cells[lower.Cell].RightEdge = right;
    FormatRow(doc_, lower.Row, first_, record);
    // Read before the upper cell is marked empty. Selected content stays wmToShift and goes on
    // down in the next pass, while content that was only pushed aside becomes wmFilled.
    const uint8_t moved = MarkOf(upper);
    Mark(lower, moved == wmToShift ? wmToShift : wmFilled);
    Mark(upper, wmEmpty);

    const std::vector<int32_t> upStarts = CellStarts(doc_, up);
    const int32_t uFirst = upStarts[size_t(upper.Cell)], uEnd = upStarts[size_t(upper.Cell) + 1];
    const std::vector<int32_t> downStarts = CellStarts(doc_, down);
    const int32_t dFirst = downStarts[size_t(lower.Cell)],
                  dEnd = downStarts[size_t(lower.Cell) + 1];
    // The format for the emptied cell and the text to move are both taken before the deletions
    // remove their source.
    const NewCellFormat empty = CellFormatAt(doc_, uFirst);
    TMemory text;
    for (int32_t i = uFirst; i < uEnd; ++i) {
        text.Append(doc_.ParagraphAt(i)->Text().Data(), doc_.ParagraphAt(i)->Text().Size());
        AppendParFormatRecord(text, doc_.ParagraphAt(i)->Attrs());
    }
    StateFlagScope scope(doc_, {sfTypeOverCellMarks}, {sfDeleting});
    // The lower cell goes first because it lies later in the document, so the upper cell's
    // paragraph numbers still hold.
    DeleteText(doc_, nullptr, {dFirst, 0}, {dEnd, 0}, 0);
    DeleteText(doc_, nullptr, {uFirst, 0}, {uEnd, 0}, 0);
    const int32_t removed = uEnd - uFirst;
    // The upper cell's deletion moved the lower one up. With an upper cell of paragraphs 4 and 5
    // and dFirst 12, removed is 2 and the text goes in at 10.
    InsertParagraphsText(doc_, text, dFirst - removed, removed);
    TMemory cell;
    AppendCellParagraph(cell, empty);
    // Comes last: this insertion lies before the lower cell and would shift the position used
    // above.
    InsertParagraphsText(doc_, cell, uFirst, 1);
}

void CellShift::Shift(const std::vector<CellRef> &chain)
{
    // The chain ends in an empty cell, so moving from the bottom overwrites nothing. For A, B and
    // an empty C, B goes to C first and then A to B.
    for (size_t i = chain.size() - 1; i > 0; --i)
        MoveCellDown(chain[i - 1], chain[i]);
}

void CellShift::Pass()
{
    // Cells filled in the last pass may be pushed again, and they no longer hold back the start in
    // SearchRow.
    for (auto &[row, marks] : marks_)
        std::replace(marks.begin(), marks.end(), uint8_t(wmFilled), uint8_t(wmUntouched));
    const size_t count = Rows().size();
    // Going up from the last row moves a lower selected cell out of the way before the one above
    // needs its place. Content moved down lands in a row already handled, so it takes one step per
    // pass.
    for (size_t r = count; r-- > 0;) {
        const ObjectHandle row = Rows()[r].Row;
        for (int32_t k = 0; k < Cells(row); ++k) {
            if (MarkOf({row, k}) != wmToShift)
                continue;
            std::optional<std::vector<CellRef>> chain = Chain(r, k);
            if (chain)
                Shift(*chain);
            else
                Mark({row, k}, wmNoRoom);
        }
    }
}

std::vector<CellRef> CellShift::Marked(uint8_t mark, const std::vector<ObjectHandle> &rows)
{
    std::vector<CellRef> cells;
    for (ObjectHandle row : rows)
        for (int32_t k = 0; k < Cells(row); ++k)
            if (MarkOf({row, k}) == mark)
                cells.push_back({row, k});
    return cells;
}

// The selected cells, one range per cell, without those starting in a merged-away cell.
std::vector<CellRef> SelectedCells(TDoc &doc)
{
    std::unique_ptr<TCompoundFragment> cells;
    if (HasSelection(doc)) {
        // Works on a copy, so joining the ranges leaves the document's selection as it is.
        cells = CloneFragment(doc.Selection());
        JoinRangesInSameCell(doc, *cells);
    } else {
        TTextRange cell;
        GetCellRange(doc, doc.Caret.Par, cell);
        cells = FragmentFromRange(cell);
    }
    std::vector<CellRef> selected;
    for (int32_t i = 0; i < cells->Count(); ++i) {
        const int32_t par = cells->GetRange(i)->Start.Par;
        if (!IsRowEndPar(doc, par) && !IsParInMergedCell(doc, par))
            selected.push_back({GetTableRowHandle(doc, par), GetCellIndex(doc, par)});
    }
    ReleaseFragment(std::move(cells));
    return selected;
}

// The post-edit selection: one range per cell.
void SelectCells(TDoc &doc, int32_t tableFirst, const std::vector<CellRef> &cells)
{
    TCompoundFragment &selection = *CurrentPostActions(doc).Selection;
    ResetFragment(selection);
    selection.SetCount(0);
    const std::vector<TableRowSpan> rows = TableRowSpans(doc, tableFirst);
    for (const CellRef &cell : cells) {
        // The table is normalized before this runs, so a row or cell that no longer exists is
        // skipped.
        const TableRowSpan *span = FindRowSpan(rows, cell.Row);
        if (!span)
            continue;
        const std::vector<int32_t> starts = CellStarts(doc, *span);
        if (size_t(cell.Cell) + 1 >= starts.size())
            continue;
        // The range ends at the full length of the cell's last paragraph and so takes in the cell
        // mark.
        const int32_t last = starts[size_t(cell.Cell) + 1] - 1;
        TTextRange range;
        MakeRange(starts[size_t(cell.Cell)], 0, last, doc.ParagraphAt(last)->Length(), range);
        selection.InsertRange(selection.Count(), range);
    }
    // With no range made, the caret stays where the edit left it.
    if (selection.Count() > 0) {
        doc.Caret = selection.Active()->End;
        CurrentPostActions(doc).Caret = doc.Caret;
    }
}

} // namespace

// Collects the selected cells, appends as many rows as the selection touches, runs one pass for
// each of them, then normalizes the table and selects the emptied cells. Without a usable cell
// nothing changes.
void ShiftCellsDown(TDoc &doc)
{
    const std::vector<CellRef> selected = SelectedCells(doc);
    if (selected.empty())
        return;
    TTextRange table;
    GetTableRange(doc, SelectionTablePar(doc), table);
    const int32_t first = table.Start.Par;
    std::vector<TableRowSpan> rows = TableRowSpans(doc, first);
    std::vector<ObjectHandle> selectedRows;
    // Going through the table's rows on the outside gives the selected rows in table order, and
    // comparing with the last one added is enough to keep duplicates out.
    for (const TableRowSpan &span : rows)
        for (const CellRef &cell : selected)
            if (cell.Row == span.Row && (selectedRows.empty() || selectedRows.back() != span.Row))
                selectedRows.push_back(span.Row);
    const auto k = static_cast<int32_t>(selectedRows.size());
    std::vector<CellRef> emptied;
    {
        StateFlagScope scope(doc, {sfOuterTableOperation});
        CellShift shift(doc, first);
        for (const TableRowSpan &span : rows)
            shift.MarkRow(span.Row, wmUntouched);
        for (const CellRef &cell : selected)
            shift.Mark(cell, wmToShift);
        // The marker tells InsertMarkedRow to work on this table and to copy its last row.
        TTableInsertMarker &marker = doc.TableMarker;
        marker = {};
        marker.Kind = tmkRow;
        marker.Anchor = first;
        marker.RowToCopy = rows.back().Row;
        for (int32_t i = 0; i < k; ++i)
            InsertMarkedRow(doc);
        // The spans are read again after the insertions. The last k rows are the new ones, and
        // they need marks before the first pass can look at them.
        rows = TableRowSpans(doc, first);
        for (size_t r = rows.size() - size_t(k); r < rows.size(); ++r)
            shift.MarkRow(rows[r].Row, wmEmpty);
        // Each pass moves selected content one step, so a selection over 2 rows takes 2 passes.
        for (int32_t pass = 0; pass < k; ++pass)
            shift.Pass();
        // The emptied cells of the k rows from the first selected one.
        rows = TableRowSpans(doc, first);
        std::vector<ObjectHandle> band;
        for (size_t r = 0; r < rows.size(); ++r)
            if (rows[r].Row == selectedRows.front())
                for (size_t j = r; j < std::min(rows.size(), r + size_t(k)); ++j)
                    band.push_back(rows[j].Row);
        // Empty cells outside the band, such as unused ones in the appended rows, are left out of
        // the new selection.
        emptied = shift.Marked(wmEmpty, band);
    }
    NormalizeTable(doc, first);
    SelectCells(doc, first, emptied);
}
