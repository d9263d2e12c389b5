#pragma once
// The marker at a table's edge that inserts a row or a column where it is clicked. The
// document window fills it from its hit test; the document keeps the one shown, which
// the insertion at the marker reads. Rows are handles into the document's row table.
#include "foundation/Geometry.h"
#include "foundation/HandleTable.h"

#include <cstdint>

// Marker kinds.
enum : uint8_t
{
    imNone = 0,
    imRow = 1,
    imColumn = 2,
};

struct TTableInsertMarker
{
    uint8_t Kind = imNone;
    TRect Rect;         // view pixels
    int32_t Anchor = 0; // a paragraph of the table
    ObjectHandle RowToCopy = kNoHandle;
    ObjectHandle InsertBefore = kNoHandle; // none: a new last row
    int32_t BottomWidth = 0;               // pixels, the bottom marker's row width + 2
    int32_t X = 0;                         // twips, the column boundary (imColumn)

    bool operator==(const TTableInsertMarker &) const = default;
};

// The cell the caret last entered through a merged-away cell: the covering cell's first
// paragraph and the merged-away paragraph; -1 when none is remembered.
struct TCellNavigationMemory
{
    int32_t Origin = -1;
    int32_t Merged = -1;
};
