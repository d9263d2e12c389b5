// ocSplitTable, which splits a table above the selection's row, and ocDeleteTableCells, which
// deletes the selected cells (shifting cells up or left), rows or the whole table.
#include "editing/tables/TableSurgery.h"

#include "document/TDoc.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/SelectionRanges.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TTableRowFormat.h"
#include "document/tables/TableGeometry.h"
#include "document/tables/TableQueries.h"
#include "document/tables/TableSelection.h"
#include "document/undo/UndoRedo.h"
#include "editing/paragraphs/ParagraphMove.h"
#include "editing/tables/TableCellText.h"
#include "editing/tables/TableOperations.h"
#include "editing/text/TextDeletion.h"
#include "editing/text/TextEditStateFlags.h"

#include <algorithm>

namespace {

// The vertical merge start above the merged-away cell ending at right, walking up from the
// row above rowFirst; nullptr when none.
const TTableCell *MergeStartAbove(const TDoc &doc, int32_t rowFirst, int32_t right)
{
    // par lands on the row-end paragraph of each higher row in turn. Rows without a merge start at
    // this edge are stepped over, and the walk ends where the table does.
    for (int32_t par = rowFirst - 1; par > 0 && IsParInTable(doc, par);) {
        const TableRowSpan row = RowSpanOf(doc, par);
        const TTableRow &record = *doc.TableRow(row.Row);
        // Cells are matched by right edge because the same column can have another index in a row
        // with more or fewer cells.
        const int32_t k = LastCellWithRightEdge(record, right);
        if (k >= 0 && record.Cells[k].MergeStart)
            return &record.Cells[k];
        par = row.First - 1;
    }
    return nullptr;
}

// Merged-away cells of the row become merge starts of their own, as the start above them.
void RepairSplitRow(TDoc &doc, const TableRowSpan &row)
{
    TTableRow record = *doc.TableRow(row.Row);
    bool repaired = false;
    for (int32_t k = 0; k < CellsIn(record); ++k) {
        TTableCell &cell = record.Cells[k];
        if (!IsMergedAway(cell))
            continue;
        // Copies the whole cell record of the start, borders and right edge included, so the lower
        // part looks like the upper one.
        if (const TTableCell *start = MergeStartAbove(doc, row.First, cell.RightEdge))
            cell = *start;
        // Set separately because the cell also has to become a start when none was found above.
        cell.MergeStart = 1;
        repaired = true;
    }
    if (!repaired)
        return;
    TFormatRowsParams params;
    params.Rows = {row.Row};
    params.NewRecords = {record};
    params.Anchor = row.First;
    FormatRows(doc, std::move(params));
    // The clean-up turns a new start with nothing merged below it into a plain cell, and does the
    // same to a start above that has lost its continuation.
    NormalizeTable(doc, row.First);
}

// A range of whole cells: paragraphs First..Last.
struct CellRun
{
    int32_t First, Last;
};

std::vector<CellRun> RunsOf(const TCompoundFragment &fragment)
{
    std::vector<CellRun> runs;
    for (int32_t i = 0; i < fragment.Count(); ++i)
        runs.push_back({fragment.GetRange(i)->Start.Par, fragment.GetRange(i)->End.Par});
    // WidenToRows and the back-to-front deletion in DeleteCells both depend on this order. Runs
    // that start at the same paragraph are reduced to one.
    std::sort(runs.begin(), runs.end(), [](CellRun a, CellRun b) { return a.First < b.First; });
    runs.erase(std::unique(runs.begin(), runs.end(),
                           [](CellRun a, CellRun b) { return a.First == b.First; }),
               runs.end());
    return runs;
}

// The cells to delete, one run per cell; in mode 1 with the merged-away cells that continue
// a selected merge start.
std::vector<CellRun> CellsToDelete(TDoc &doc, uint8_t mode)
{
    std::unique_ptr<TCompoundFragment> cells;
    if (HasSelection(doc)) {
        cells = SelectTableCells(doc, doc.Selection());
        NormalizeRanges(doc, *cells);
    } else {
        TTextRange cell;
        GetCellRange(doc, doc.Caret.Par, cell);
        cells = FragmentFromRange(cell);
    }
    // Nothing to delete; the fragment is handed back here just as on the normal way out.
    if (IsFragmentEmpty(cells.get())) {
        ReleaseFragment(std::move(cells));
        return {};
    }
    JoinRangesInSameCell(doc, *cells);
    std::vector<CellRun> runs = RunsOf(*cells);
    if (mode == dcmShiftLeft) {
        // The loop goes over a copy because runs grows inside it, which could invalidate its
        // iterators and references.
        for (const CellRun &run : std::vector<CellRun>(runs)) {
            const TTableRow &row = *GetTableRow(doc, run.First);
            const TTableCell &cell = row.Cells[GetCellIndex(doc, run.First)];
            if (!cell.MergeStart)
                continue;
            // Walks down row by row until one has no merged-away cell at this edge. Without these
            // cells in the list, the lower parts of the merge would stay behind without their
            // start.
            for (int32_t par = RowSpanOf(doc, run.First).End + 1; IsParInTable(doc, par);) {
                const TableRowSpan below = RowSpanOf(doc, par);
                const TTableRow &record = *doc.TableRow(below.Row);
                const int32_t k = LastCellWithRightEdge(record, cell.RightEdge);
                if (!IsMergedAwayCell(record, k))
                    break;
                const std::vector<int32_t> starts = CellStarts(doc, below);
                // The cell ends one paragraph before the next start; for the last cell the next
                // start is the row-end paragraph.
                runs.push_back({starts[size_t(k)], starts[size_t(k) + 1] - 1});
                par = below.End + 1;
            }
        }
        // The continuing cells were added at the end, so the order has to be restored.
        std::sort(runs.begin(), runs.end(), [](CellRun a, CellRun b) { return a.First < b.First; });
    }
    ReleaseFragment(std::move(cells));
    return runs;
}

// Runs that together cover a row's cells become that row, its row-end paragraph included.
std::vector<CellRun> WidenToRows(const TDoc &doc, const std::vector<CellRun> &runs)
{
    std::vector<CellRun> widened;
    // For a row from 10 to 13, the runs 10..10 and 11..12 reach from its first paragraph to the
    // one before its end and become 10..13. If a gap remains, just the first run is passed on
    // unchanged and the search resumes at the next one.
    for (size_t i = 0; i < runs.size();) {
        const TableRowSpan row = RowSpanOf(doc, runs[i].First);
        size_t j = i;
        while (j + 1 < runs.size() && runs[j + 1].First == runs[j].Last + 1 &&
               runs[j].Last < row.End - 1)
            ++j;
        if (runs[i].First == row.First && runs[j].Last == row.End - 1) {
            widened.push_back({row.First, row.End});
            i = j + 1;
        } else {
            widened.push_back(runs[i++]);
        }
    }
    return widened;
}

// Takes the cell out of the record and moves the cells to its right over by its width. With a left
// edge of 0 and right edges 1000, 3000 and 6000, deleting the second cell gives width 2000 and the
// edges 1000 and 4000, so the row becomes narrower.
void ShiftCellLeft(TDoc &doc, const CellRun &run)
{
    const ObjectHandle handle = GetTableRowHandle(doc, run.First);
    const int32_t k = GetCellIndex(doc, run.First);
    TTableRow record = *doc.TableRow(handle);
    const int32_t count = CellsIn(record);
    const int32_t width = record.Cells[k].RightEdge - CellLeft(record, k);
    std::copy(record.Cells + k + 1, record.Cells + count, record.Cells + k);
    record.CellCount = count - 1;
    for (int32_t j = k; j < count - 1; ++j)
        record.Cells[j].RightEdge -= width;
    FormatRow(doc, handle, run.First, record);
    DeleteParagraphs(doc, run.First, run.Last + 1);
}

// The cells below in the same column move up one row each; the bottom one is left empty.
void ShiftCellUp(TDoc &doc, int32_t tableFirst, const CellRun &run)
{
    const ObjectHandle handle = GetTableRowHandle(doc, run.First);
    const int32_t k = GetCellIndex(doc, run.First);
    const TTableRow &top = *doc.TableRow(handle);
    const int32_t left = CellLeft(top, k), right = top.Cells[k].RightEdge;
    // The column is kept as row handles and cell indexes, because the paragraph numbers change
    // with each insertion and move below.
    std::vector<std::pair<ObjectHandle, int32_t>> column{{handle, k}};
    const std::vector<TableRowSpan> rows = TableRowSpans(doc, tableFirst);
    for (auto r = size_t(RowIndexOf(rows, handle)) + 1; r < rows.size(); ++r) {
        const TTableRow &row = *doc.TableRow(rows[r].Row);
        // A cell belongs to the column when its left edge is the same and its right edge nearly
        // so. Merged-away cells and rows divided differently are skipped, so text moves past them
        // to the next matching row.
        for (int32_t j = CellsIn(row) - 1; j >= 0; --j) {
            if (CellLeft(row, j) != left)
                continue;
            if (!IsMergedAway(row.Cells[j]) && TwipsNearlyEqual(row.Cells[j].RightEdge, right))
                column.push_back({rows[r].Row, j});
            break;
        }
    }
    // Looks up the cell's present paragraphs at each call; a span taken before a move must not be
    // reused after it.
    const auto span = [&](size_t i) {
        return CellSpanOf(doc, tableFirst, column[i].first, column[i].second);
    };
    if (column.size() == 1) {
        const CellSpan cell = span(0);
        // Stops one short of the last paragraph's length, so the text goes but the cell mark stays
        // and the row keeps its cell count.
        DeleteText(doc, nullptr, {cell.First, 0},
                   {cell.Last(), doc.ParagraphAt(cell.Last())->Length() - 1}, 0);
    } else {
        const CellSpan last = span(column.size() - 1);
        // The spare cell goes in first, so the bottom row still has its full number of cells once
        // its own cell has moved up.
        InsertEmptyCells(doc, 1, last.First, last.End);
        // Works from the bottom up. With A, B and C in three rows and the spare cell E after C, C
        // moves behind B, then B behind A; the rows then hold A B, C and E. Deleting A leaves B, C
        // and E, one cell per row, so the row records need no change.
        for (size_t i = column.size() - 1; i > 0; --i) {
            const CellSpan from = span(i);
            MoveParagraphBlock(doc, from.First, from.Last(), span(i - 1).End);
        }
        const CellSpan first = span(0);
        DeleteParagraphs(doc, first.First, first.End);
    }
    // The edits lie at or after this paragraph, so its number still marks the place of the deleted
    // cell.
    SetPos(run.First, 0, doc.Caret);
}

void DeleteSelectedRows(TDoc &doc, int32_t tableFirst)
{
    std::vector<TableRowSpan> chosen;
    const auto choose = [&](int32_t par) {
        const TableRowSpan row = RowSpanOf(doc, par);
        // Several selected cells of one row lead to the same handle, which must be listed once or
        // its text would be put into the deletion twice.
        if (std::none_of(chosen.begin(), chosen.end(),
                         [&row](const TableRowSpan &c) { return c.Row == row.Row; }))
            chosen.push_back(row);
    };
    if (HasSelection(doc)) {
        std::unique_ptr<TCompoundFragment> cells = SelectTableCells(doc, doc.Selection());
        // If the selection yields no whole cells, its own ranges are used. ranges may refer into
        // cells, which is therefore released after the loop.
        const TCompoundFragment &ranges = IsFragmentEmpty(cells.get()) ? doc.Selection() : *cells;
        for (int32_t i = 0; i < ranges.Count(); ++i)
            if (InSameTable(doc, ranges.GetRange(i)->Start.Par, tableFirst))
                choose(ranges.GetRange(i)->Start.Par);
        ReleaseFragment(std::move(cells));
    } else {
        choose(doc.Caret.Par);
    }
    if (chosen.empty())
        return;
    std::unique_ptr<TCompoundFragment> fragment = AcquireFragment();
    fragment->SetCount(0);
    // The rows go into one fragment and one deletion, so no paragraph number has to be corrected
    // for rows deleted before it. The range ends at the start of the paragraph after the row end,
    // which takes the row-end paragraph along.
    for (const TableRowSpan &row : chosen)
        fragment->InsertRange(fragment->Count(), {{row.First, 0}, {row.End + 1, 0}});
    fragment->Normalize();
    DeleteText(doc, fragment.get(), {}, {}, 0);
    ReleaseFragment(std::move(fragment));
    // When the deleted rows were at the document's end, the number can lie past the last
    // paragraph.
    SetPos(std::min(chosen.front().First, doc.ParagraphCount() - 1), 0, doc.Caret);
}

void DeleteCells(TDoc &doc, int32_t tableFirst, uint8_t mode)
{
    const std::vector<CellRun> runs = WidenToRows(doc, CellsToDelete(doc, mode));
    // From the last run to the first, so the paragraph numbers of the runs still to come stay
    // valid.
    for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
        // A run that ends on a row-end paragraph is a whole row made by WidenToRows. It is deleted
        // outright, since shifting cells would leave an empty row.
        if (IsRowEndPar(doc, it->Last))
            DeleteParagraphs(doc, it->First, it->Last + 1);
        else if (mode == dcmShiftLeft)
            ShiftCellLeft(doc, *it);
        else
            ShiftCellUp(doc, tableFirst, *it);
    }
    if (!runs.empty() && mode == dcmShiftLeft)
        SetPos(std::min(runs.front().First, doc.ParagraphCount() - 1), 0, doc.Caret);
}

} // namespace

void SplitTable(TDoc &doc)
{
    const int32_t par = SelectionFirstPar(doc);
    if (!IsParInTable(doc, par))
        return;
    // Must come before the new paragraph, which would cut the row off from the merge starts above
    // it.
    RepairSplitRow(doc, RowSpanOf(doc, par));
    const int32_t first = RowSpanOf(doc, par).First;
    // A paragraph outside the table, placed in front of the row, is what divides the rows into two
    // tables.
    InsertParagraphOutsideTable(doc, first, first);
    TPostActions &post = CurrentPostActions(doc);
    ResetFragment(*post.Selection);
    // The new paragraph now has the number first, so the caret stands between the two tables.
    SetPos(first, 0, doc.Caret);
    post.Caret = doc.Caret;
}

void DeleteTableCells(TDoc &doc, uint8_t mode)
{
    const int32_t par = SelectionFirstPar(doc);
    if (!IsParInTable(doc, par))
        return;
    TTextRange table;
    GetTableRange(doc, par, table);
    // The deletions below happen at or after this paragraph, so the number can be used again for
    // the clean-up.
    const int32_t tableFirst = table.Start.Par;
    {
        // The scope must end before NormalizeTable is called, which does nothing while
        // sfOuterTableOperation is set.
        StateFlagScope scope(doc, {sfOuterTableOperation, sfTypeOverCellMarks}, {sfDeleting});
        if (mode == dcmDeleteTable) {
            DeleteParagraphs(doc, tableFirst, table.End.Par + 1);
            SetPos(std::min(tableFirst, doc.ParagraphCount() - 1), 0, doc.Caret);
        } else if (mode == dcmDeleteRows) {
            DeleteSelectedRows(doc, tableFirst);
        } else {
            DeleteCells(doc, tableFirst, mode);
        }
    }
    // Deleting the selected rows or cells can use up the table, so the clean-up runs only if there
    // is still a table at this paragraph.
    if (mode != dcmDeleteTable && IsParInTable(doc, tableFirst))
        NormalizeTable(doc, tableFirst);
    TPostActions &post = CurrentPostActions(doc);
    // The selection named cells that are gone or have moved, so the operation leaves just a caret.
    ResetFragment(*post.Selection);
    post.Caret = doc.Caret;
}
