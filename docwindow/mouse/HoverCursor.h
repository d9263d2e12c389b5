#pragma once
// The pointer the document window shows over what lies under the mouse while no drag
// runs: objects first (shapes, their handles and wrap points, table handles, selectors
// and borders), then the text rules by the mouse mode. Cursors are numbered as in the
// window's table of 63 (system cursors and the program's own).
#include <cstdint>

class TShapeProps;
struct THitTestInfo;

enum TCursorIndex : uint8_t
{
    crArrow = 1,
    crSizeNeSw = 2,
    crSizeNs = 3,
    crSizeNwSe = 4,
    crSizeWe = 5,
    crDragText = 8,
    crIBeam = 9,
    crSelLine = 11,
    crDuplicateText = 12,
    crFormatBrushText = 13,
    crFormatBrushArrow = 15,
    crFormatBrushLine = 16,
    crEasyHand = 17,
    crEasyHandPanning = 18,
    crMagnifier = 19,
    crLinkHand = 20,
    crHighlightText = 21,
    crHighlightArrow = 23,
    crHighlightLine = 24,
    crFontColorText = 25,
    crFontColorArrow = 27,
    crFontColorLine = 28,
    crFormatPick = 29,
    crSelectBullet = 42,
    crFootnote = 43,
    crHideWhitespace = 44,
    crShowWhitespace = 45,
    crSelectCell = 46,
    crSelectColumn = 50,
    crHorizontalSplit = 54,
    crVerticalSplit = 55,
    crMoveTable = 56,
    crSpotlightCaret = 57,
    crSelectPicture = 58,
    crMovePicture = 59,
    crMoveAnchor = 60,
    crAddWrapPoint = 61,
    crDeleteWrapPoint = 62,
    crMoveWrapPoint = 63,
};

// What the pointer depends on besides the hit test.
struct HoverFacts
{
    int32_t mouseMode = 0;
    bool ctrl = false;
    bool leftButton = false;
    bool hasSelection = false;
    bool shapeSelected = false;      // the shape under the mouse is selected
    bool wrapPointDeletable = false; // the polygon keeps at least three points without it
    bool onLink = false;             // a hyperlink field lies under the mouse
    bool ctrlFollowsLinks = false;   // "Use Ctrl+Click to follow hyperlink"
    bool onNote = false;             // a note reference or a note's text
    bool inHeaderFooterArea = false; // over the header or footer edited in place
    bool spotlight = false;
    bool whiteSpaceHidden = false;
    bool italicText = false; // italic text under the mouse, and slanted pointers wanted
};

// The pointer over an object of note, 0 when the point is on none.
uint8_t ObjectCursor(const THitTestInfo &info, const HoverFacts &facts);
// The pointer for the point: the object's, else the text's; never 0.
uint8_t ChooseHoverCursor(const THitTestInfo &info, const HoverFacts &facts);
// Whether Ctrl deletes a wrap point of the shape: one of a polygon the shape makes itself
// may go; of its own only while more than the fewest points remain.
bool WrapPointDeletable(const TShapeProps &props);
