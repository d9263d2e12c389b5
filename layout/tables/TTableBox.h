#pragma once
// The boxes of table layout. A table box holds the part of one table placed in its
// parent: a cell box per cell of each row placed, and a row-end box per row holding the
// row-end mark. A vertically merged cell is one cell box that grows over the rows it
// spans; each merged-away cell gets a continuation box for its own (empty) text, which
// is never painted.
#include "document/TTextPos.h"
#include "foundation/HandleTable.h"
#include "layout/TBox.h"

struct TTableCell;
struct TTableRow;

class TTableBox : public TBox
{
public:
    TRect Extent;             // twips: outer edges of its plain cells
    TRect PixelExtent;        // the same in view pixels
    TRect MoveHandle;         // pixels; only where the table starts
    TRect ResizeHandle;       // pixels; only where the table ends
    int32_t HeaderRows = 0;   // header rows at the table start
    int32_t HeaderHeight = 0; // twips the header rows take at the top of this box
    int32_t HeaderEnd = -1;   // paragraph of the last header row's row end
    // The part where the table starts, for a part that continues it; nil otherwise.
    const TTableBox *FirstPart = nullptr;

    void ClearTableFields();
};

class TCellBox : public TBox
{
public:
    TTextRange TextRange{}; // the cell's paragraphs
    ObjectHandle Row = kNoHandle;
    int32_t MergeEnd = 0;  // number of the last row a vertically merged cell spans
    int32_t RowNumber = 0; // of the row the box was made for
    TTextRange RowRange{};
    // Per TCellSide the border in effect in view pixels, at least 1 for any width.
    int32_t BorderPixels[4] = {};

    // The cell's record inside its row; nil for a row-end box or a cell the record lacks.
    TTableCell *Cell() const;
    TTableRow *RowRecord() const;
    bool IsRowEnd() const { return Flags & kBoxRowEnd; }
    void ClearCellFields();
};

// Left and right edge of cell k from the row's record, relative to the row's origin;
// cells the record lacks follow its last cell, 1440 twips each.
TPoint CellEdgesOf(const TTableRow &row, int32_t k);
// Left and right edge of the cell's column from its row's records; kNoCellBound for
// both on a row-end box.
TPoint GetColumnBounds(const TCellBox &box);
