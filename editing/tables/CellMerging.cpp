// ocMergeCells: the selected block of cells becomes one cell. Cells of a row are joined in the
// record and in the text; the rows of a vertical merge keep one cell each, flagged, and the
// text of the lower cells moves up into the top one.
#include "document/TDoc.h"
#include "document/TInlineCode.h"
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

namespace {

// One row of the block on its way through the merge. Record is a working copy: the document's row
// stays as it was until FormatRows receives all the copies together.
struct MergedRow
{
    ObjectHandle Row;
    TTableRow Record;
    int32_t S = 0; // the merged cell
};

// Falls back to the row's last cell when no inner edge matches, so that cell is never compared.
// With edges 1000, 2000 and 3000, right 2000 gives cell 1, and right 3000 gives cell 2 by the
// fallback.
int32_t LastSpanCell(const TTableRow &row, int32_t right)
{
    for (int32_t k = CellsIn(row) - 2; k >= 0; --k)
        if (TwipsNearlyEqual(row.Cells[k].RightEdge, right))
            return k;
    return CellsIn(row) - 1;
}

// The first cell reaching beyond the left edge, looked for no further than e. With edges 1000,
// 2000 and 3000, left 1000 gives cell 1, as cell 0 ends exactly there.
int32_t FirstSpanCell(const TTableRow &row, int32_t left, int32_t e)
{
    for (int32_t k = 0; k <= e; ++k)
        if (row.Cells[k].RightEdge > left)
            return k;
    return 0;
}

// Cells s..e of the row become one text: empty cells go (the first only when a later one
// kept text), the others are joined by paragraph marks.
void JoinCellTexts(TDoc &doc, int32_t tableFirst, ObjectHandle row, int32_t s, int32_t e)
{
    // Equals c as long as no cell has been kept, since a deletion lowers both by one. The first
    // cell kept from the right thus keeps its cell mark, and the ones before it get paragraph
    // marks. For texts A, empty, C: C keeps its mark, the empty cell goes and lastKept becomes 1,
    // then A at 0 is joined to C.
    int32_t lastKept = e;
    bool laterText = false;
    // Right to left, so that deleting a cell or replacing its mark leaves the indices of the cells
    // still to come valid.
    for (int32_t c = e; c >= s; --c) {
        const CellSpan cell = CellSpanOf(doc, tableFirst, row, c);
        if (IsEmptyCell(doc, cell) && (c > s || laterText)) {
            DeleteParagraphs(doc, cell.First, cell.End);
            --lastKept;
            continue;
        }
        laterText = laterText || !IsEmptyCell(doc, cell);
        if (c != lastKept)
            ReplaceSpecialChar(doc, cell.Last(), doc.ParagraphAt(cell.Last())->Length() - 1,
                               scParMark);
    }
}

// The laid-out height of the first cell of s..e that is not vertically merged, for a row
// whose text moves up out of it.
void KeepLaidOutHeight(TDoc &doc, int32_t tableFirst, MergedRow &merged, int32_t s, int32_t e)
{
    TTableRow &row = merged.Record;
    if (row.Height != 0)
        return;
    // An unmerged cell outside the block still gives the row its height, so nothing needs fixing.
    for (int32_t k = 0; k < CellsIn(row); ++k)
        if ((k < s || k > e) && !row.Cells[k].Merged)
            return;
    for (int32_t k = s; k <= e; ++k)
        if (!row.Cells[k].Merged) {
            const int32_t height =
                LaidOutCellHeight(doc, CellSpanOf(doc, tableFirst, merged.Row, k).First);
            if (height > 0)
                row.Height = height;
            return;
        }
}

// Cell e's edge and border are read before the cells behind it move down over it. With s 1, e 2
// and five cells, cells 3 and 4 become 2 and 3, and four remain. Only the top row's cell starts
// the vertical merge.
void MergeRowRecord(MergedRow &merged, int32_t s, int32_t e, bool firstRow)
{
    TTableRow &row = merged.Record;
    TTableCell &cell = row.Cells[s];
    cell.RightEdge = row.Cells[e].RightEdge;
    if (firstRow)
        cell.Borders[csRight] = row.Cells[e].Borders[csRight];
    const int32_t count = CellsIn(row);
    std::copy(row.Cells + e + 1, row.Cells + count, row.Cells + s + 1);
    row.CellCount = count - (e - s);
    cell.Merged = 1;
    cell.MergeStart = firstRow ? 1 : 0;
    merged.S = s;
}

// The lower cell's text goes behind the top cell's; the lower cell keeps an empty paragraph.
void MoveTextUp(TDoc &doc, int32_t tableFirst, const MergedRow &top, const MergedRow &lower)
{
    const CellSpan from = CellSpanOf(doc, tableFirst, lower.Row, lower.S);
    if (IsEmptyCell(doc, from))
        return;
    const CellSpan to = CellSpanOf(doc, tableFirst, top.Row, top.S);
    if (IsEmptyCell(doc, to)) {
        // The two empty and filled texts change places. With the top cell at paragraph 2 and the
        // lower one at 7 to 8, the text moves to 2 to 3, which pushes the empty paragraph to 4;
        // that one then goes down to 9, where the lower cell ended.
        MoveParagraphBlock(doc, from.First, from.Last(), to.First);
        MoveParagraphBlock(doc, to.First + from.Count(), to.First + from.Count(), from.End);
        return;
    }
    ReplaceSpecialChar(doc, to.Last(), doc.ParagraphAt(to.Last())->Length() - 1, scParMark);
    // The lower cell's own mark travels with its text and closes the top cell, so an empty cell is
    // put in its place first. That shifts the text by one paragraph, hence First + 1 up to and
    // including End.
    InsertEmptyCells(doc, 1, from.First, from.First);
    MoveParagraphBlock(doc, from.First + 1, from.End, to.End);
}

void SelectMergedCell(TDoc &doc, int32_t anchor, int32_t tableFirst)
{
    TPostActions &post = CurrentPostActions(doc);
    ResetFragment(*post.Selection);
    // Normalizing may have left no table at the anchor; the caret then goes to where the table
    // began, or to the last paragraph if the text is now shorter.
    if (anchor < doc.ParagraphCount() && IsParInTable(doc, anchor)) {
        TTextRange cell;
        GetCellRange(doc, anchor, cell);
        post.Selection->SetCount(0);
        post.Selection->InsertRange(0, cell);
        doc.Caret = cell.Start;
    } else {
        SetPos(std::min(tableFirst, doc.ParagraphCount() - 1), 0, doc.Caret);
    }
    post.Caret = doc.Caret;
}

} // namespace

void MergeCells(TDoc &doc)
{
    TMergeCellsState state;
    GetMergeCellsState(doc, state);
    if (!state.CanMerge)
        return;
    std::unique_ptr<TCompoundFragment> cells = SelectTableCells(doc, doc.Selection());
    TTextRange anchorCell;
    GetCellRange(doc, cells->GetRange(0)->Start.Par, anchorCell);
    ReleaseFragment(std::move(cells));
    const int32_t anchor = anchorCell.Start.Par;
    const std::vector<TableRowSpan> rows = TableRowSpans(doc, anchor);
    const int32_t tableFirst = rows.front().First;
    const bool severalRows = state.LastRow > state.FirstRow;
    std::vector<MergedRow> merged;
    {
        StateFlagScope scope(doc, {sfOuterTableOperation, sfTypeOverCellMarks}, {sfDeleting});
        // Bottom row first, so the text edits in one row do not move the paragraphs of the rows
        // above it. Inserting at the front puts merged back in top to bottom order.
        for (int32_t r = state.LastRow; r >= state.FirstRow; --r) {
            MergedRow row{rows[size_t(r)].Row, *doc.TableRow(rows[size_t(r)].Row)};
            const int32_t e = LastSpanCell(row.Record, state.RightEdge);
            const int32_t s = FirstSpanCell(row.Record, state.LeftEdge, e);
            // Must come before the texts are joined, because it looks up the cells by their old
            // indices.
            if (severalRows)
                KeepLaidOutHeight(doc, tableFirst, row, s, e);
            if (e > s)
                JoinCellTexts(doc, tableFirst, row.Row, s, e);
            MergeRowRecord(row, s, e, r == state.FirstRow);
            merged.insert(merged.begin(), row);
        }
        const TTableCell &bottom = merged.back().Record.Cells[merged.back().S];
        TFormatRowsParams params;
        params.Anchor = anchor;
        for (size_t i = 0; i < merged.size(); ++i) {
            // The merged cell ends where its lowest part ends, so every part above takes that
            // part's bottom border.
            if (i + 1 < merged.size())
                merged[i].Record.Cells[merged[i].S].Borders[csBottom] = bottom.Borders[csBottom];
            params.Rows.push_back(merged[i].Row);
            params.NewRecords.push_back(merged[i].Record);
        }
        FormatRows(doc, std::move(params));
        // Top to bottom, as each text is added behind what the top cell holds by then.
        for (size_t i = 1; i < merged.size(); ++i)
            MoveTextUp(doc, tableFirst, merged.front(), merged[i]);
    }
    NormalizeTable(doc, tableFirst);
    SelectMergedCell(doc, anchor, tableFirst);
}
