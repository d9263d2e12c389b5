/*
 * Helpers for operations that move text between table cells. They turn a row handle and a cell
 * index into current paragraph numbers, and delete or insert whole paragraphs at such numbers. A
 * span holds only until the next change of the text, so callers must look it up again after each
 * edit.
 */
#include "editing/tables/TableCellText.h"

#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/tables/TableQueries.h"
#include "editing/text/TextDeletion.h"

CellSpan CellSpanOf(const TDoc &doc, int32_t tableFirst, ObjectHandle row, int32_t k)
{
    const std::vector<TableRowSpan> rows = TableRowSpans(doc, tableFirst);
    const TableRowSpan *span = FindRowSpan(rows, row);
    if (!span)
        return {};
    const std::vector<int32_t> starts = CellStarts(doc, *span);
    // The starts have one more entry than the row has cells, so k + 1 must exist too. A bad index
    // gives a span with Count() 0.
    if (k < 0 || size_t(k) + 1 >= starts.size())
        return {};
    return {starts[size_t(k)], starts[size_t(k) + 1]};
}

bool IsEmptyCell(const TDoc &doc, const CellSpan &cell)
{
    return cell.Count() == 1 && doc.ParagraphAt(cell.First)->Length() == 1;
}

int32_t CellLeft(const TTableRow &row, int32_t k)
{
    return k == 0 ? row.LeftEdge : row.Cells[k - 1].RightEdge;
}

int32_t RowIndexOf(const std::vector<TableRowSpan> &rows, ObjectHandle row)
{
    for (size_t r = 0; r < rows.size(); ++r)
        if (rows[r].Row == row)
            return static_cast<int32_t>(r);
    return -1;
}

void DeleteParagraphs(TDoc &doc, int32_t first, int32_t end)
{
    if (end > first)
        DeleteText(doc, nullptr, {first, 0}, {end, 0}, 0);
}

void InsertEmptyCells(TDoc &doc, int32_t count, int32_t formatPar, int32_t at)
{
    if (count <= 0)
        return;
    // Read before the insertion, which can shift formatPar.
    const NewCellFormat format = CellFormatAt(doc, formatPar);
    TMemory text;
    for (int32_t i = 0; i < count; ++i)
        AppendCellParagraph(text, format);
    InsertParagraphsText(doc, text, at, count);
}

void InsertParagraphOutsideTable(TDoc &doc, int32_t formatPar, int32_t at)
{
    NewCellFormat format = CellFormatAt(doc, formatPar);
    // The format may come from a cell, whose paragraph attributes would otherwise keep the new
    // paragraph in the table.
    format.Par.InTable = 0;
    TMemory text;
    AppendCharFormatCodes(text, format.Chars, &DefaultCharAttrs());
    AppendInlineCode(text, icSpecialChar, scParMark);
    AppendParFormatRecord(text, format.Par);
    InsertParagraphsText(doc, text, at, 1);
}
