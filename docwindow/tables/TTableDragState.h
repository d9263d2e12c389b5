#pragma once
// A table moved by its handle, resized by its corner, or one of its cell borders dragged:
// filled by the press, drawn by the mouse moves and applied as one row-format step at
// the release. Points are view pixels; positions and sizes twips.
#include "foundation/Geometry.h"
#include "foundation/HandleTable.h"

#include <cstdint>
#include <vector>

enum TTableDragKind : uint8_t
{
    tdkMove = 0,
    tdkResize = 1,
    tdkBorder = 2,
};

// Last's x until the first feedback was drawn.
constexpr int32_t kNoTableDragPoint = INT32_MIN;

struct TTableDragState
{
    uint8_t Kind = tdkMove;
    TPoint Grab;                       // from the press to the edge or corner dragged
    TPoint Min, Max;                   // the range the dragged point may take
    TPoint Reference;                  // the press point plus Grab
    TPoint Last{kNoTableDragPoint, 0}; // the clamped point last drawn
    int32_t NewPosition = 0;           // the table's left (move), right (resize) or the border's x
    int32_t NewSize = 0; // the table's bottom (resize) or the row's height (bottom border)
    std::vector<ObjectHandle> Rows; // the rows the drag changes
    int32_t TablePar = -1;          // the table's first paragraph
    TRect TableRect;                // the table's outer edges at the press
    int32_t TableLeft = 0;          // least left edge of its rows (twips)
    int32_t TableRight = 0;         // greatest right edge
    int32_t TableHeight = 0;        // laid-out height at the press
    int32_t BorderPosition = 0;
    uint8_t BorderKind = 0; // hbLeft, hbRight or hbBottom
    // How far a border may move with only its neighbours changing, and with Shift.
    int32_t MinDelta = 0, MaxDelta = 0;
    int32_t RowHeight = 0;      // laid-out height of the bottom border's row
    std::vector<int32_t> Edges; // the table's column edges a column border snaps to
};
