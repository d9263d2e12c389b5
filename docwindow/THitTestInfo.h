#pragma once
// What lies under one point of the document window (TDocForm::HitTest). Pixel values
// are view pixels of the document unless a field says otherwise.
#include "document/TTextPos.h"
#include "document/shapes/TShapeProps.h"
#include "document/tables/TTableInsertMarker.h"
#include "foundation/HandleTable.h"
#include "platform/PixelGeometry.h"

#include <cstdint>

class TBox;
class TPar;

// The paragraph of a position that reached no text, and the offset of a white-space
// CharBeforePos.
constexpr int32_t kNoHitPosition = INT32_MIN;

// THitTestInfo::BorderKind: the cell edge under the point.
enum : uint8_t
{
    hbNone = 0,
    hbLeft = 4,
    hbRight = 5,
    hbBottom = 7,
};

struct THitTestInfo
{
    TBox *Box = nullptr;     // innermost box nearest to the point
    TBox *TextBox = nullptr; // nearest box holding lines
    // Nearest caret position; Par kNoHitPosition and Page -1 when no text was reached.
    TTextPos CaretPos{kNoHitPosition, 0, -1, 0};
    TPar *HeadingPar = nullptr; // CaretPos's main-text heading paragraph outside tables
    bool LeftOfText = false;    // left of the line's text by more than the margin zone
    bool InSelection = false;
    bool OnAddress = false;               // on a web or e-mail address written as plain text
    bool OnObject = false;                // the character under the point is an object placeholder
    ObjectHandle ObjectShape = kNoHandle; // the inline shape of that placeholder
    TRect ObjectRect{};                   // its rectangle, pixels relative to the line's box
    // The resize handle (1-8) of the selected inline picture under the point; 0 none.
    uint8_t ObjectResizeHandle = 0;
    int32_t LineX = 0;      // x relative to the line's box
    int32_t LineY = 0;      // y relative to the line's box
    TTextPos CharBeforePos; // the character left of CaretPos
    TTextRun AddressRun;    // the address around CaretPos; length 0 when none
    bool InLineVert = false;
    bool InLineHorz = false;
    TTextPos CharPos;              // the character cell that holds the point
    bool OnCollapseToggle = false; // on the collapse toggle left of a heading
    bool OnListLabel = false;      // on the list label in front of the line
    bool InPageGap = false;
    bool OnTableMoveHandle = false; // print layout only
    bool OnTableSizeHandle = false;
    TBox *Table = nullptr;         // the table box near the point
    bool OnCellSelector = false;   // the strip at the left inside a cell
    bool OnColumnSelector = false; // the strip at the top of a first-row cell
    bool OnRowSelector = false;    // left of a row, inside the table box
    uint8_t BorderKind = hbNone;
    bool OutsideSpotlight = false;
    // From the point to the edge or corner a drag moves (borders, table handles).
    int32_t GrabDX = 0;
    int32_t GrabDY = 0;
    TBox *Cell = nullptr;       // the cell box holding Box, or the one beside the row selector
    TBox *BorderCell = nullptr; // the cell whose border is under the point
    TTableInsertMarker InsertMarker;
    ObjectHandle ShapeUnder = kNoHandle; // the topmost floating shape under the point
    bool OnShapeEdge = false;            // on the edge of ShapeUnder, which is selected
    bool OnAnchorMarker = false;         // on the anchor marker of the selected shapes
    int32_t VertexIndex = -1;            // wrap-polygon point under the point; -1 none
    int32_t SegmentIndex = 0;            // wrap-polygon edge k joins points k-1 and k; 0 none
    WrapPoint VertexPoint{}; // the stored point, or the mouse on the edge; 0..21600 units
    uint8_t ShapeHandle = 0; // handle (1-8) of a selected floating shape; 0 none
    ObjectHandle HandleShape = kNoHandle;
};
