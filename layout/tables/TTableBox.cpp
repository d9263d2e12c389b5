/*
 * Resets the fields table layout adds to its boxes and works out a cell's record and column edges.
 * A cell box holds only the handle and index, so the record is looked up anew on each call and
 * callers must be ready for nil.
 */
#include "layout/tables/TTableBox.h"

#include "document/TDoc.h"
#include "document/tables/TTableRow.h"
#include "document/tables/TableQueries.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int32_t kMissingCellWidth = 1440; // twips

} // namespace

void TTableBox::ClearTableFields()
{
    Extent = PixelExtent = MoveHandle = ResizeHandle = {};
    HeaderRows = HeaderHeight = 0;
    HeaderEnd = -1;
    FirstPart = nullptr;
}

TTableRow *TCellBox::RowRecord() const
{
    return Doc ? Doc->TableRow(Row) : nullptr;
}

TTableCell *TCellBox::Cell() const
{
    TTableRow *row = RowRecord();
    // Row-end boxes are made with index -1 and end here, as do cells past the record's count.
    if (!row || Index < 0 || Index >= std::clamp(row->CellCount, 0, kMaxTableCells))
        return nullptr;
    return &row->Cells[Index];
}

void TCellBox::ClearCellFields()
{
    TextRange = RowRange = {};
    Row = kNoHandle;
    MergeEnd = RowNumber = 0;
    std::fill(std::begin(BorderPixels), std::end(BorderPixels), 0);
}

TPoint CellEdgesOf(const TTableRow &row, int32_t k)
{
    const int32_t n = std::clamp(row.CellCount, 0, kMaxTableCells);
    if (k < n) {
        const int32_t left = k == 0 ? row.LeftEdge : row.Cells[k - 1].RightEdge;
        // A right edge before the left one gives a cell of no width, not a negative one.
        return {left, std::max(left, row.Cells[k].RightEdge)};
    }
    const int32_t last = n > 0 ? row.Cells[n - 1].RightEdge : row.LeftEdge;
    // With two cells ending at 3000, k = 3 gives 4440 to 5880.
    return {last + (k - n) * kMissingCellWidth, last + (k - n + 1) * kMissingCellWidth};
}

TPoint GetColumnBounds(const TCellBox &box)
{
    const TTableRow *row = box.RowRecord();
    if (box.IsRowEnd() || !row)
        return {kNoCellBound, kNoCellBound};
    return CellEdgesOf(*row, box.Index);
}
