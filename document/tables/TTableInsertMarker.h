#pragma once
// What the table operations keep in the document between a press or key and the operation
// it runs: the insertion marker that ocInsertAtTableMarker reads, and the cell that Tab and
// Shift+Tab last entered through a merged-away cell, so the next step goes on from the row the user
// is in rather than from the top of the merge.
#include "foundation/Geometry.h"
#include "foundation/HandleTable.h"

#include <cstdint>

enum : uint8_t
{
    tmkNone = 0,
    tmkRow = 1,
    tmkColumn = 2,
};

struct TTableInsertMarker
{
    uint8_t Kind = tmkNone;
    TRect Rect{};       // view pixels; the document window's
    int32_t Anchor = 0; // a paragraph of the table
    ObjectHandle RowToCopy = kNoHandle;
    ObjectHandle RowBefore = kNoHandle; // kNoHandle: a new last row
    int32_t BottomWidth = 0;            // pixels; the document window's
    int32_t X = 0;                      // twips: the column boundary a column goes at

    bool operator==(const TTableInsertMarker &) const = default;
};

struct TCellNavigation
{
    int32_t OriginPar = -1; // first paragraph of the merge start entered through a merged cell
    int32_t MergedPar = -1; // the merged-away cell's paragraph
};
