/*
 * Changes row records through an undoable operation and finds the cells that cover vertically
 * merged ones. FormatRow wraps its record for FormatRows, which snaps the edges and builds the
 * operation; the constructor compares old and new records while the document is still unchanged,
 * and Apply then swaps the differing words in. The merge queries climb from row to row by matching
 * right edges.
 */
#include "document/tables/TTableRowFormat.h"

#include "document/TDoc.h"
#include "document/tables/TableGeometry.h"
#include "document/tables/TableQueries.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/UndoRedo.h"

#include <cstring>
#include <memory>

namespace {

constexpr int32_t kRowWords = static_cast<int32_t>(sizeof(TTableRow) / 4);

int32_t WordOf(const TTableRow &row, int32_t offset)
{
    int32_t word;
    // memcpy reads the four bytes whatever the type of the field there, which a cast pointer may
    // not do under the aliasing rules.
    std::memcpy(&word, reinterpret_cast<const uint8_t *>(&row) + offset, 4);
    return word;
}

void SetWordOf(TTableRow &row, int32_t offset, int32_t word)
{
    std::memcpy(reinterpret_cast<uint8_t *>(&row) + offset, &word, 4);
}

void SnapEdges(TTableRow &record, const std::vector<int32_t> &edges)
{
    record.LeftEdge = FindNearlyEqualValue(record.LeftEdge, edges);
    for (int32_t k = 0; k < std::min(record.CellCount, kMaxTableCells); ++k)
        record.Cells[k].RightEdge = FindNearlyEqualValue(record.Cells[k].RightEdge, edges);
}

} // namespace

// The anchor moves to the paragraph that covers it, so it does not rest in a merged-away cell
// whose text is not shown.
TFormatRowsOperation::TFormatRowsOperation(TDoc *doc, const TFormatRowsParams &params)
    : TSubOperation(doc), rows_(params.Rows), anchor_(GetMergeOriginPar(*doc, params.Anchor)),
      undoX_(params.UndoX), undoY_(params.UndoY), redoX_(params.RedoX), redoY_(params.RedoY),
      pointPos_(params.PointPos)
{
    for (int32_t r = static_cast<int32_t>(rows_.size()) - 1; r >= 0; --r) {
        const TTableRow *present = doc->TableRow(rows_[r]);
        // A handle that gives no row, or a row without a new record, is left out of the change.
        if (!present || r >= static_cast<int32_t>(params.NewRecords.size()))
            continue;
        int32_t count = 0;
        for (int32_t w = kRowWords - 1; w >= 0; --w) {
            int32_t newWord = WordOf(params.NewRecords[r], w * 4);
            if (newWord != WordOf(*present, w * 4)) {
                differences_.AppendInt32Pair(newWord, w * 4);
                ++count;
            }
        }
        if (count > 0)
            differences_.AppendInt32Pair(count, r);
    }
}

void TFormatRowsOperation::SwapWords()
{
    // Read backwards: each row's (count, index) pair follows its word pairs.
    int32_t pos = differences_.Size();
    // Two changed words in row 1 take 24 bytes: two word pairs, then (2, 1). Reading starts at pos
    // 24 with the count at 16 and the row index at 20, goes on with the word pairs at 8 and 0, and
    // ends at pos 0.
    while (pos >= 8) {
        int32_t count = differences_.Int32At(pos - 8);
        TTableRow *row = Doc->TableRow(rows_[differences_.Int32At(pos - 4)]);
        pos -= 8;
        for (int32_t i = 0; i < count; ++i, pos -= 8) {
            int32_t offset = differences_.Int32At(pos - 4);
            int32_t stored = differences_.Int32At(pos - 8);
            int32_t present = WordOf(*row, offset);
            SetWordOf(*row, offset, stored);
            // The word just replaced takes the place of the one written, so the buffer keeps its
            // size and the next run restores it.
            std::memcpy(differences_.Data() + pos - 8, &present, 4);
        }
    }
}

void TFormatRowsOperation::Apply()
{
    SwapWords();
    ClearTableCaches(*Doc);
    // The table lays out anew wherever the caret is (a drag changes rows from afar).
    NoteChangedPar(*Doc, anchor_);
    TPostActions &actions = CurrentPostActions(*Doc);
    // The swap is the same in both directions; only the scroll position depends on whether this is
    // an undo.
    bool undoing = Doc->StateFlag(sfUndoing);
    actions.ScrollX = undoing ? undoX_ : redoX_;
    actions.ScrollY = undoing ? undoY_ : redoY_;
    actions.ReferencePos = pointPos_;
}

bool FormatRows(TDoc &doc, TFormatRowsParams params)
{
    // The edges come from the rows as they are now. A new edge at 1442 beside a column at 1440
    // becomes 1440, so no narrow extra column arises.
    std::vector<int32_t> edges = GetTableColumnEdges(doc, params.Anchor, nullptr, true);
    for (TTableRow &record : params.NewRecords)
        SnapEdges(record, edges);
    auto operation = std::make_unique<TFormatRowsOperation>(&doc, params);
    if (!operation->HasChanges())
        return false;
    RunSubOperation(std::move(operation));
    SaveSelectionForUpdate(doc);
    return true;
}

bool FormatRow(TDoc &doc, ObjectHandle row, int32_t anchor, const TTableRow &record)
{
    TFormatRowsParams params;
    params.Rows = {row};
    params.NewRecords = {record};
    params.Anchor = anchor;
    return FormatRows(doc, std::move(params));
}

bool IsParInMergedCell(const TDoc &doc, int32_t par)
{
    if (!IsParInTable(doc, par))
        return false;
    const TTableRow *row = GetTableRow(doc, par);
    int32_t k = GetCellIndex(doc, par);
    return row && k < std::min(row->CellCount, kMaxTableCells) && IsMergedAway(row->Cells[k]);
}

int32_t GetMergeOriginPar(const TDoc &doc, int32_t par)
{
    if (!IsParInMergedCell(doc, par))
        return par;
    // The right edge identifies the column from row to row, because rows may differ in their
    // number of cells and the index alone would not match.
    int32_t right = GetCellBounds(doc, par).y;
    TTextRange table, row;
    GetTableRange(doc, par, table);
    GetRowRange(doc, par, row);
    while (row.Start.Par > table.Start.Par) {
        // The paragraph before a row's first one is the end of the row above, so this steps up one
        // row.
        GetRowRange(doc, row.Start.Par - 1, row);
        const TTableRow *above = GetTableRow(doc, row.Start.Par);
        int32_t k = above ? LastCellWithRightEdge(*above, right) : -1;
        if (k < 0 || !above->Cells[k].Merged)
            break;
        if (above->Cells[k].MergeStart) {
            TTextRange cell;
            GetCellRangeAfter(doc, row.Start.Par, k, cell);
            return cell.Start.Par;
        }
    }
    // Reached when the climb ends without meeting a cell marked as the merge's start; the table's
    // first paragraph then stands in.
    return table.Start.Par;
}

bool MoveCaretOffRowEnd(TDoc &doc)
{
    if (!IsRowEndPar(doc, doc.Caret.Par))
        return false;
    int32_t par = doc.Caret.Par + 1;
    // Passes over merged-away cells at the start of the next row, stopping at the last paragraph
    // at the latest. A row end that is itself the last paragraph leaves the caret where it is.
    while (par < doc.ParagraphCount() - 1 && IsParInMergedCell(doc, par))
        ++par;
    if (par < doc.ParagraphCount())
        SetPos(par, 0, doc.Caret);
    return false;
}
