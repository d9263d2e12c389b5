// Shift with the arrow keys in tables: a selection of whole cells grows or shrinks as a
// block by a column or a row and leaves the table above its first or below its last
// row; a selection from outside a table gives back whole rows. Left and Right step over
// merged-away cells into the cell that covers them, and back.
#include "docwindow/keys/CaretKeys.h"

#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TTableRowFormat.h"
#include "document/tables/TableQueries.h"
#include "docwindow/TDocForm.h"
#include "docwindow/mouse/ClickSelection.h"
#include "layout/LocatePosition.h"
#include "platform/keyboard/VirtualKeys.h"

#include <algorithm>
#include <memory>

using namespace platform;

namespace {

// The last paragraph a range selects: an end at offset 0 selects nothing of its
// paragraph.
int32_t LastSelectedPar(const TTextRange &range)
{
    return range.End.Offset == 0 && range.End.Par > range.Start.Par ? range.End.Par - 1
                                                                    : range.End.Par;
}

// Index and boundaries of the cells of the row holding par.
struct RowCells
{
    int32_t FirstPar = 0;
    int32_t Count = 0;

    RowCells(const TDoc &doc, int32_t par)
    {
        TTextRange row;
        GetRowRange(doc, par, row);
        FirstPar = row.Start.Par;
        for (int32_t p = row.Start.Par; p < row.End.Par; ++p)
            Count += EndsCell(doc, p) ? 1 : 0;
    }
    int32_t ParOfCell(const TDoc &doc, int32_t k) const
    {
        TTextRange cell;
        GetCellRangeAfter(doc, FirstPar, k, cell);
        return cell.Start.Par;
    }
};

} // namespace

bool CaretKeys::IsCellBlockSelection() const
{
    const TCompoundFragment &selection = doc_.Selection();
    return IsFragmentInOneTable(doc_, selection) && IsPosInFragmentClosed(doc_.Anchor, selection);
}

bool CaretKeys::ArrowInTable()
{
    if (cellBlock_ && extend_ && CellBlockKey())
        return true;
    return LeaveTableExtending();
}

// The block runs from the anchor's cell to the selection's far row and far column
// (columns counted in the anchor's row); the edge away from the anchor moves.
bool CaretKeys::CellBlockKey()
{
    const TCompoundFragment &selection = doc_.Selection();
    const int32_t anchorPar = doc_.Anchor.Par;
    const RowCells row(doc_, anchorPar);
    const int32_t anchorColumn = GetCellIndex(doc_, anchorPar);
    const int32_t anchorRow = GetRowNumber(doc_, anchorPar);
    int32_t lowColumn = anchorColumn;
    int32_t highColumn = anchorColumn;
    for (int32_t k = 0; k < row.Count; ++k) {
        if (IsPosInFragment({row.ParOfCell(doc_, k), 0}, selection)) {
            lowColumn = std::min(lowColumn, k);
            highColumn = std::max(highColumn, k);
        }
    }
    const int32_t lowRow = GetRowNumber(doc_, selection.GetRange(0)->Start.Par);
    const int32_t highRow = GetRowNumber(doc_, LastSelectedPar(*selection.Active()));
    const bool horizontal = key_ == VK_LEFT || key_ == VK_RIGHT;
    const int32_t step = key_ == VK_LEFT || key_ == VK_UP ? -1 : 1;
    if (horizontal) {
        if (lowColumn == highColumn && InSameCell(doc_, doc_.Caret.Par, anchorPar))
            return false; // one cell wide: the caret moves within its cell
        const int32_t edge = (anchorColumn == lowColumn ? highColumn : lowColumn) + step;
        if (edge < 0 || edge >= row.Count)
            return true;
        SelectBlock(anchorRow, anchorRow == lowRow ? highRow : lowRow, anchorColumn, edge,
                    edge < anchorColumn);
        return true;
    }
    const int32_t edge = (anchorRow == lowRow ? highRow : lowRow) + step;
    TTextRange table;
    GetTableRange(doc_, anchorPar, table);
    if (edge < 0 || edge > GetRowNumber(doc_, table.End.Par)) {
        LeaveTableBlock(table, edge < 0);
        return true;
    }
    SelectBlock(anchorRow, edge, anchorColumn, anchorColumn == lowColumn ? highColumn : lowColumn,
                edge < anchorRow);
    return true;
}

// The cells of rows a..b between columns c and d of the anchor's row become the
// selection; the caret follows to the side of the edge that moved.
void CaretKeys::SelectBlock(int32_t rowA, int32_t rowB, int32_t columnA, int32_t columnB,
                            bool edgeBefore)
{
    const RowCells row(doc_, doc_.Anchor.Par);
    const int32_t left = GetCellBounds(doc_, row.ParOfCell(doc_, std::min(columnA, columnB))).x;
    const int32_t right = GetCellBounds(doc_, row.ParOfCell(doc_, std::max(columnA, columnB))).y;
    TTextRange table;
    GetTableRange(doc_, doc_.Anchor.Par, table);
    std::unique_ptr<TCompoundFragment> block =
        GetCellBlockFragment(doc_, table, std::min(rowA, rowB), std::max(rowA, rowB), left, right);
    ClickSelection click(form_, doc_);
    click.SelectRanges(*block);
    ReleaseFragment(std::move(block));
    click.Selection().ExtendSelectionToCells();
    click.Selection().UpdateSelectionState();
    const TCompoundFragment &selection = doc_.Selection();
    const TTextPos target = edgeBefore ? selection.GetRange(0)->Start : selection.Active()->End;
    MoveCaret(mover_.context, target, cmKeep, key_);
}

// Above the first row: the last line of the paragraph before the table at the goal;
// below the last row: the first line of the paragraph after it at the goal, at least
// one character in, so that the selection reaches past the row ends.
void CaretKeys::LeaveTableBlock(const TTextRange &table, bool up)
{
    TTextRange range;
    NavigableRange(false, range);
    const int32_t par = up ? table.Start.Par - 1 : table.End.Par + 1;
    if (par < range.Start.Par || par > range.End.Par)
        return;
    TTextPos located{par, 0, 0, up ? kLastLineHint : kFirstLineHint};
    LocatePosition(doc_, located, false, &mover_.selection.Collapsed);
    const TPar &target = *doc_.ParagraphAt(par);
    if (target.LineCount() == 0)
        return;
    form_.RememberGoal();
    int32_t offset = form_.OffsetForGoal(up ? *target.Lines().back() : *target.Lines().front());
    if (up)
        offset = std::min(offset, std::max(target.Length() - 1, 0));
    else
        offset = std::max(offset, std::min(1, target.Length()));
    Move({par, offset, 0, up ? kLastLineHint : kFirstLineHint});
}

// A selection that runs from outside into a table shrinks by whole rows: back to the end
// of the paragraph before the caret's row, or on to the paragraph after it.
bool CaretKeys::LeaveTableExtending()
{
    const TTextPos &caret = doc_.Caret;
    if (!extend_ || !IsParInTable(doc_, caret.Par) || InSameTable(doc_, caret.Par, doc_.Anchor.Par))
        return false;
    const bool back = key_ == VK_LEFT || key_ == VK_UP;
    const int32_t order = ComparePos(caret, doc_.Anchor);
    if (back ? order <= 0 : order >= 0)
        return false;
    TTextRange row;
    GetRowRange(doc_, caret.Par, row);
    if (back) {
        if (row.Start.Par > 0)
            Move(GetParEndPos(doc_, row.Start.Par - 1));
        return true;
    }
    int32_t next = row.End.Par + 1;
    while (next < doc_.ParagraphCount() && IsParInMergedCell(doc_, next))
        ++next;
    if (next < doc_.ParagraphCount())
        Move({next, 0, 0, kFirstLineHint});
    return true;
}

// The paragraph that Left enters from the start of par, or Right from its end, when
// it lies in a merged-away cell: the covering cell's first paragraph, remembered so the
// way back starts where the jump began. -1 when no jump applies.
int32_t CaretKeys::MergedCellJump(int32_t par, bool back)
{
    if (!IsParInTable(doc_, par))
        return -1;
    TCellNavigation &memory = doc_.CellNavigation;
    int32_t from = par;
    const bool inOrigin = memory.OriginPar >= 0 && InSameCell(doc_, par, memory.OriginPar);
    if (inOrigin && (back ? par == memory.OriginPar : EndsCell(doc_, par)))
        from = memory.MergedPar;
    const int32_t next = from + (back ? -1 : 1);
    if (next < 0 || next >= doc_.ParagraphCount())
        return -1;
    if (IsParInMergedCell(doc_, next)) {
        memory = {GetMergeOriginPar(doc_, next), next};
        return memory.OriginPar;
    }
    return from != par ? next : -1;
}
