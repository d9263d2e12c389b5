// ocMakeRowsEqualHeight, which gives rows one height measured from the layout, and
// ocMakeColumnsEqualWidth, which gives runs of cells equal widths; with the layout measurements
// they need.
#include "editing/tables/TableSurgery.h"

#include "document/LayoutRebuild.h"
#include "document/TDoc.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TTableRowFormat.h"
#include "document/tables/TableQueries.h"
#include "document/tables/TableSelection.h"
#include "editing/tables/TableCellText.h"
#include "editing/tables/TableOperations.h"
#include "layout/BoxQueries.h"
#include "layout/lines/TLine.h"
#include "layout/tables/TTableBox.h"
#include "platform/MulDiv.h"

#include <cmath>
#include <map>
#include <set>

namespace {

// Null passes through: a null line, a line without a box, or a box outside a cell all give
// nullptr, so callers test only the result. The Kind test has to come before the cast, since
// FindCell returns a plain TBox.
TCellBox *CellBoxOf(const TLine *line)
{
    TBox *box = line && line->Box ? FindCell(line->Box) : nullptr;
    return box && box->Kind == bkCell ? static_cast<TCellBox *>(box) : nullptr;
}

// One paragraph that is not laid out, has no lines, or starts outside a cell box makes the whole
// table count as not laid out. End is inclusive.
bool TableLaidOut(const TDoc &doc, const std::vector<TableRowSpan> &rows)
{
    for (const TableRowSpan &row : rows)
        for (int32_t p = row.First; p <= row.End; ++p) {
            const TPar &par = *doc.ParagraphAt(p);
            if (!(par.Flags() & kParLaidOut) || par.Lines().empty() || !CellBoxOf(par.Lines()[0]))
                return false;
        }
    return true;
}

// Sums line heights instead of reading the box height, so a cell stretched by a taller neighbour
// still reports what its own text takes up.
int32_t ContentHeight(const TCellBox &cell)
{
    int32_t height = 0;
    for (const TLine *line : CollectLines(&cell, kAllStories))
        height += line->Height;
    return height;
}

// The cells that end in the row, grouped by the table box (one per page) that holds them.
TRowMeasure MeasureRow(const TDoc &doc, const TableRowSpan &row)
{
    // A set per table box counts a cell once however many of its lines are visited.
    std::map<const TBox *, std::set<const TCellBox *>> pieces;
    std::map<const TBox *, int32_t> rowEnds;
    for (int32_t p = row.First; p <= row.End; ++p)
        for (const TLine *line : doc.ParagraphAt(p)->Lines()) {
            const TCellBox *cell = CellBoxOf(line);
            if (!cell || cell->Row != row.Row || (cell->Flags & kBoxMergedContinuation))
                continue;
            // The row-end box is kept apart because its height serves only when a piece has no
            // ordinary cell to measure. A vertically merged cell that continues below this row is
            // left out, as its height covers more than this row.
            if (cell->IsRowEnd())
                rowEnds[cell->Parent] = cell->Height();
            else if (cell->MergeEnd <= cell->RowNumber)
                pieces[cell->Parent].insert(cell);
        }
    // Indexing creates an empty entry, so a table box where only the row end was found still
    // counts as a piece.
    for (const auto &[table, height] : rowEnds)
        pieces[table];
    TRowMeasure measure;
    for (const auto &[table, cells] : pieces) {
        int32_t laidOut = cells.empty() ? rowEnds[table] : 0, content = 0;
        for (const TCellBox *cell : cells) {
            laidOut = std::max(laidOut, cell->Height());
            content = std::max(content, ContentHeight(*cell));
        }
        // Pieces add up: a row split into parts of 600 and 400 gives LaidOutHeight 1000 with
        // Pieces 2, which MakeRowsEqualHeight divides back to 500.
        measure.LaidOutHeight += laidOut;
        measure.ContentHeight += content;
        ++measure.Pieces;
    }
    return measure;
}

// The rows ocMakeRowsEqualHeight changes: those of the selection's range ends, or every row.
std::vector<TableRowSpan> RowsToEqualise(TDoc &doc, const std::vector<TableRowSpan> &rows)
{
    if (!HasSelection(doc))
        return rows;
    std::unique_ptr<TCompoundFragment> cells = SelectTableCells(doc, doc.Selection());
    // ranges may refer to *cells, so the fragment must not be released until the loop below is
    // done.
    const TCompoundFragment &ranges = IsFragmentEmpty(cells.get()) ? doc.Selection() : *cells;
    std::set<ObjectHandle> chosen;
    for (int32_t i = 0; i < ranges.Count(); ++i) {
        const int32_t par = ranges.GetRange(i)->End.Par;
        if (IsParInTable(doc, par))
            chosen.insert(RowSpanOf(doc, par).Row);
    }
    ReleaseFragment(std::move(cells));
    std::vector<TableRowSpan> listed;
    // Filtering rows, not copying chosen, keeps table order and drops chosen rows that belong to
    // another table.
    for (const TableRowSpan &row : rows)
        if (chosen.count(row.Row))
            listed.push_back(row);
    return listed;
}

// Halves go away from zero, so 2.5 gives 3; std::nearbyint in MakeRowsEqualHeight gives 2 under
// the default rounding mode.
int32_t RoundAway(double value)
{
    return static_cast<int32_t>(std::round(value));
}

// Only the edges between a and b move; the left edge of a and the right edge of b stay. Each edge
// is computed from the fixed left, so rounding does not build up. With left 100, right 1000 and
// three cells, the inner edges become 400 and 700. When a equals b nothing changes.
void EqualiseCells(TTableRow &row, int32_t a, int32_t b)
{
    const int32_t left = CellLeft(row, a), right = row.Cells[b].RightEdge;
    for (int32_t k = 0; k < b - a; ++k)
        row.Cells[a + k].RightEdge = left + platform::MulDiv(right - left, k + 1, b - a + 1);
}

} // namespace

// Gives 0 when the paragraph is missing, not laid out, or not in a cell. Only the box of the first
// line is read, so later boxes of the same cell do not count.
int32_t LaidOutCellHeight(const TDoc &doc, int32_t par)
{
    const TPar *paragraph = doc.ParagraphAt(par);
    if (!paragraph || !(paragraph->Flags() & kParLaidOut) || paragraph->Lines().empty())
        return 0;
    const TCellBox *cell = CellBoxOf(paragraph->Lines()[0]);
    return cell ? cell->Height() : 0;
}

// Results follow the order of TableRowSpans, which lets callers index them by row position. Stale
// layout triggers pagination of the whole document first, so this can be costly.
std::vector<TRowMeasure> MeasureTableRows(TDoc &doc, int32_t par)
{
    std::vector<TableRowSpan> rows = TableRowSpans(doc, par);
    if (!TableLaidOut(doc, rows))
        GetLayoutRebuild().PaginateAll(doc);
    std::vector<TRowMeasure> measures;
    for (const TableRowSpan &row : rows)
        measures.push_back(MeasureRow(doc, row));
    return measures;
}

void MakeRowsEqualHeight(TDoc &doc)
{
    const int32_t par = SelectionStartOrCaret(doc).Par;
    if (!IsParInTable(doc, par))
        return;
    const std::vector<TableRowSpan> rows = TableRowSpans(doc, par);
    const std::vector<TableRowSpan> listed = RowsToEqualise(doc, rows);
    const std::vector<TRowMeasure> measures = MeasureTableRows(doc, par);
    double sum = 0;
    int32_t tallest = 0, measured = 0;
    for (const TableRowSpan &row : listed) {
        // measures covers the whole table, so the index comes from the row's place in rows, not in
        // listed. Skipping rows without pieces also avoids dividing by zero.
        const TRowMeasure &m = measures[size_t(RowIndexOf(rows, row.Row))];
        if (m.Pieces < 1)
            continue;
        sum += RoundAway(double(m.LaidOutHeight) / m.Pieces);
        tallest = std::max(tallest, RoundAway(double(m.ContentHeight) / m.Pieces));
        ++measured;
    }
    // Rows that were never laid out give no height to share.
    if (measured == 0)
        return;
    // The tallest content is a floor under the average: rows of 300, 500 and 400 average 400, but
    // content of 450 in one of them makes the height 450.
    const auto height =
        std::max(tallest, static_cast<int32_t>(std::nearbyint(sum / double(listed.size()))));
    TFormatRowsParams params;
    params.Anchor = rows.front().First;
    for (const TableRowSpan &row : listed) {
        TTableRow record = *doc.TableRow(row.Row);
        // The sign of the old height survives: -300 becomes -height, while zero or a positive
        // value becomes +height.
        record.Height = record.Height < 0 ? -height : height;
        params.Rows.push_back(row.Row);
        params.NewRecords.push_back(record);
    }
    FormatRows(doc, std::move(params));
}

// Returns 0 without changes outside a table, otherwise the result of NormalizeTable.
uint8_t MakeColumnsEqualWidth(TDoc &doc)
{
    const int32_t par = SelectionStartOrCaret(doc).Par;
    if (!IsParInTable(doc, par))
        return 0;
    const std::vector<TableRowSpan> rows = TableRowSpans(doc, par);
    std::map<ObjectHandle, TTableRow> records;
    if (HasSelection(doc)) {
        std::unique_ptr<TCompoundFragment> cells = GetSelectedCellsFragment(doc);
        for (int32_t i = 0; i < cells->Count() && !IsFragmentEmpty(cells.get()); ++i) {
            const TTextRange &range = *cells->GetRange(i);
            if (!InSameTable(doc, range.Start.Par, par) || IsRowEndPar(doc, range.Start.Par))
                continue;
            const ObjectHandle row = GetTableRowHandle(doc, range.Start.Par);
            // try_emplace copies the row's record only the first time, so a second range in the
            // same row builds on the edges already changed by the first.
            auto [it, added] = records.try_emplace(row, *doc.TableRow(row));
            EqualiseCells(it->second, GetCellIndex(doc, range.Start.Par),
                          GetCellIndex(doc, range.End.Par));
        }
        ReleaseFragment(std::move(cells));
    } else {
        for (const TableRowSpan &row : rows) {
            TTableRow record = *doc.TableRow(row.Row);
            // Without this guard a row with no cells would be passed a last index of -1.
            if (CellsIn(record) > 0)
                EqualiseCells(record, 0, CellsIn(record) - 1);
            records.emplace(row.Row, record);
        }
    }
    TFormatRowsParams params;
    params.Anchor = rows.front().First;
    // The two lists are matched by position, so each row and its record must be pushed together.
    for (const auto &[row, record] : records) {
        params.Rows.push_back(row);
        params.NewRecords.push_back(record);
    }
    FormatRows(doc, std::move(params));
    return NormalizeTable(doc, rows.front().First);
}
