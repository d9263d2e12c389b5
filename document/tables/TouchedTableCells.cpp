/*
 * Finds the rows and cells of one table that the selection or caret touches, and reads their
 * common shading. TouchedRows gathers the rows, VisitTouchedCells walks their paragraphs and calls
 * back for each touched cell, and CommonCellShading combines the two. The table is the one where
 * the selection starts, or where the caret stands, so InDocumentTable has to hold first.
 */
#include "document/tables/TouchedTableCells.h"

#include "document/TCharAttrs.h"
#include "document/TDoc.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TTableRow.h"
#include "document/tables/TableQueries.h"

#include <optional>

namespace {

// Both ends are inclusive and offsets are ignored: a range that ends at offset 0 of a paragraph
// still touches it.
bool RangeTouches(const TTextRange &range, int32_t first, int32_t last)
{
    return range.End.Par >= first && range.Start.Par <= last;
}

// Whether the cell first..last holds the caret or meets a selected range.
bool CellTouched(const TDoc &doc, int32_t first, int32_t last)
{
    if (!HasSelection(doc))
        return doc.Caret.Par >= first && doc.Caret.Par <= last;
    const TCompoundFragment &selection = doc.Selection();
    for (int32_t i = 0; i < selection.Count(); ++i)
        if (RangeTouches(*selection.GetRange(i), first, last))
            return true;
    return false;
}

} // namespace

std::vector<TouchedRow> TouchedRows(const TDoc &doc)
{
    const int32_t par = SelectionStartOrCaret(doc).Par;
    TTextRange table;
    GetTableRange(doc, par, table);
    // One span from the whole selection selects the rows, so a row between two separate ranges is
    // listed too; VisitTouchedCells then tests its cells against each range and may visit none.
    TTextRange span{doc.Caret, doc.Caret};
    if (HasSelection(doc))
        GetFragmentSpan(doc.Selection(), span);
    std::vector<TouchedRow> rows;
    for (int32_t first = table.Start.Par; first <= table.End.Par;) {
        TTextRange row;
        GetRowRange(doc, first, row);
        if (row.End.Par >= span.Start.Par && row.Start.Par <= span.End.Par)
            rows.push_back({row.Start.Par, row.End.Par, GetTableRowHandle(doc, row.End.Par)});
        first = row.End.Par + 1;
    }
    return rows;
}

// A cell is known only once its closing mark is reached, so first remembers where it began. The
// index also advances over untouched cells, keeping it in step with the row's Cells; the limit
// protects visitors that index that array.
void VisitTouchedCells(const TDoc &doc, const std::vector<TouchedRow> &rows,
                       const std::function<void(size_t row, int32_t cell)> &visit)
{
    for (size_t r = 0; r < rows.size(); ++r) {
        int32_t cell = 0;
        for (int32_t first = rows[r].First, i = rows[r].First; i < rows[r].End; ++i) {
            if (!EndsCell(doc, i))
                continue;
            if (cell < kMaxTableCells && CellTouched(doc, first, i))
                visit(r, cell);
            ++cell;
            first = i + 1;
        }
    }
}

bool InDocumentTable(const TDoc &doc)
{
    return IsParInTable(doc, SelectionStartOrCaret(doc).Par);
}

int32_t CommonCellShading(TDoc &doc)
{
    if (!InDocumentTable(doc))
        return kUnsetCharAttr;
    const std::vector<TouchedRow> rows = TouchedRows(doc);
    std::optional<int32_t> common;
    bool differ = false;
    VisitTouchedCells(doc, rows, [&](size_t row, int32_t cell) {
        const TTableCell &c = doc.TableRow(rows[row].Row)->Cells[cell];
        if (c.Background == kNoCellBackground && c.Merged)
            return; // a merged-away cell without shading of its own shows its first cell's
        if (common && *common != c.Background)
            differ = true;
        // Once set, differ stays set, so shadings 1, 2, 2 still give kUnsetCharAttr although the
        // last two agree. If no cell counted, common is empty and the result is the same.
        common = c.Background;
    });
    return common && !differ ? *common : kUnsetCharAttr;
}
