// Rows: ocInsertAtTableMarker with a row marker, ocInsertRowsAbove and ocInsertRowsBelow (rows
// above and below the selected ones) and the row Tab appends after a table's last cell.
#include "document/TDoc.h"
#include "document/selection/SelectionFormats.h"
#include "document/tables/TableQueries.h"
#include "editing/tables/TableOperations.h"
#include "editing/tables/TableRowText.h"
#include "editing/text/TextEditStateFlags.h"

namespace {

// Clears the flags in the whole Cells array, including slots beyond CellCount.
void ClearMerges(TTableRow &row)
{
    for (TTableCell &cell : row.Cells)
        cell.MergeStart = cell.Merged = 0;
}

} // namespace

void InsertMarkedRow(TDoc &doc)
{
    const TTableInsertMarker &marker = doc.TableMarker;
    // The spans are read at each call and the rows found by handle, so InsertRows can call this
    // repeatedly although each new row moves the paragraph numbers.
    const std::vector<TableRowSpan> rows = TableRowSpans(doc, marker.Anchor);
    const TableRowSpan *copy = FindRowSpan(rows, marker.RowToCopy);
    const TableRowSpan *before = FindRowSpan(rows, marker.RowBefore);
    // Without a row to insert before, the new row goes behind the table. That needs a paragraph
    // after the table in the same story; at is -1 when there is none, and nothing is inserted.
    const int32_t at = before ? before->First : ParAfterTable(doc, marker.Anchor);
    if (!copy || at < 0)
        return;
    TTableRow record = *doc.TableRow(copy->Row);
    // With the copied flags, a new last row would be drawn into a merge that ends above it.
    if (!before)
        ClearMerges(record);
    std::vector<NewCellFormat> cells;
    const std::vector<int32_t> starts = CellStarts(doc, *copy);
    // The last entry of starts is the row-end paragraph, which is not a cell, so the loop stops
    // one short.
    for (size_t k = 0; k + 1 < starts.size(); ++k)
        cells.push_back(CellFormatAt(doc, starts[k]));
    TCharAttrs rowEndChars{};
    GetCharFormatAt(doc, {copy->End, 0}, rowEndChars);
    InsertNewRow(doc, record, cells, &rowEndChars, doc.ParagraphAt(copy->End)->Attrs(), at);
}

void InsertAtTableMarker(TDoc &doc)
{
    const TTableInsertMarker &marker = doc.TableMarker;
    if (marker.Anchor < 0 || marker.Anchor >= doc.ParagraphCount() ||
        !IsParInTable(doc, marker.Anchor))
        return;
    if (marker.Kind == tmkRow)
        InsertMarkedRow(doc);
    else if (marker.Kind == tmkColumn)
        InsertColumnAtMarker(doc);
}

bool InsertRows(TDoc &doc, bool above)
{
    const int32_t par = SelectionTablePar(doc);
    if (!IsParInTable(doc, par))
        return false;
    std::vector<TableRowSpan> rows = TableRowSpans(doc, par);
    const int32_t tableFirst = rows.front().First;
    const std::vector<TableRowSpan> selected = SelectedRows(doc, rows);
    {
        // The flag holds NormalizeTable back until the marker work is finished; the block closes
        // before the clean-up below, which would otherwise return at once.
        StateFlagScope scope(doc, {sfOuterTableOperation});
        TTableInsertMarker &marker = doc.TableMarker;
        marker.Kind = tmkRow;
        marker.Anchor = tableFirst;
        // Groups of rows that follow each other, from the last group to the first.
        for (size_t end = selected.size(); end > 0;) {
            size_t begin = end - 1;
            while (begin > 0 && selected[begin - 1].End + 1 == selected[begin].First)
                --begin;
            const TableRowSpan &first = selected[begin];
            const TableRowSpan &last = selected[end - 1];
            // Stays nullptr when the group ends with the table's last row; RowBefore then holds no
            // handle and the copies go behind the table.
            const TableRowSpan *next = nullptr;
            for (size_t r = 0; r + 1 < rows.size(); ++r)
                if (rows[r].Row == last.Row)
                    next = &rows[r + 1];
            marker.RowToCopy = above ? first.Row : last.Row;
            marker.RowBefore = above ? first.Row : (next ? next->Row : kNoHandle);
            for (size_t k = begin; k < end; ++k)
                InsertMarkedRow(doc);
            end = begin;
        }
    }
    // True means that the clean-up deleted rows, not that rows were inserted.
    return NormalizeTable(doc, tableFirst) != 0;
}

void AppendRowAfterTable(TDoc &doc, int32_t cellPar)
{
    const TableRowSpan row = RowSpanOf(doc, cellPar);
    const int32_t at = ParAfterTable(doc, cellPar);
    if (at < 0)
        return;
    const std::vector<int32_t> starts = CellStarts(doc, row);
    TTextRange cell;
    GetCellRange(doc, cellPar, cell);
    // A row-end paragraph belongs to no cell, so the row's last cell stands in for it. With starts
    // 10, 11, 12 and 13, where 13 is the row end, that is paragraph 12.
    const int32_t current =
        IsRowEndPar(doc, cellPar) && starts.size() > 1 ? starts[starts.size() - 2] : cell.Start.Par;
    TTableRow record = *doc.TableRow(row.Row);
    ClearMerges(record);
    // The size is one less than starts because of the row-end entry; each new cell gets the same
    // format.
    const std::vector<NewCellFormat> cells(starts.size() - 1, CellFormatAt(doc, current));
    InsertNewRow(doc, record, cells, nullptr, TableCellParAttrs(), at);
}
