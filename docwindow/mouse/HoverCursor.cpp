/*
 * Chooses a cursor index from a hit test and a set of facts, reading nothing but its arguments.
 * ChooseHoverCursor first settles the modes that have their own pointer everywhere, then asks
 * ObjectCursor, then applies the margin, text or no-text rules. In each function the first
 * matching test wins, so the order of the tests is their priority. A 0 from ObjectCursor passes
 * the decision on to the text rules.
 */
#include "docwindow/mouse/HoverCursor.h"

#include "document/selection/SelectionServices.h"
#include "document/shapes/TShapeProps.h"
#include "docwindow/THitTestInfo.h"
#include "docwindow/mouse/ClickSelection.h"

namespace {

// A wrap polygon keeps at least this many points.
constexpr size_t kMinWrapPoints = 3;

// Handles 1-8 run left to right, top to bottom: the corners size diagonally, the middles
// of the sides straight.
uint8_t HandleCursor(uint8_t handle)
{
    // Opposite handles add up to 9 and share a cursor. Handles 4 and 5, the middles of the left
    // and right sides, fall to the default.
    switch (handle) {
    case 1:
    case 8:
        return crSizeNwSe;
    case 2:
    case 7:
        return crSizeNs;
    case 3:
    case 6:
        return crSizeNeSw;
    default:
        return crSizeWe;
    }
}

// One pointer of a family per mouse mode: normal, Format Brush, Highlight, Font color.
uint8_t OfMode(int32_t mode, uint8_t normal, uint8_t brush, uint8_t highlight, uint8_t color)
{
    switch (mode) {
    case kMouseModeFormatBrush:
        return brush;
    case kMouseModeHighlight:
        return highlight;
    case kMouseModeFontColor:
        return color;
    default:
        return normal;
    }
}

uint8_t MarginCursor(const THitTestInfo &info, const HoverFacts &facts)
{
    // This comes first because OfMode has no pointer for picking a format and would return the
    // normal one.
    if (facts.mouseMode == kMouseModePickFormat)
        return crFormatPick;
    if (facts.mouseMode != 0)
        return OfMode(facts.mouseMode, crSelLine, crFormatBrushLine, crHighlightLine,
                      crFontColorLine);
    if (info.OnListLabel)
        return crSelectBullet;
    return info.OnCollapseToggle ? crArrow : crSelLine;
}

uint8_t TextCursor(const THitTestInfo &info, const HoverFacts &facts)
{
    // With the option on, Ctrl must be down; with it off, Ctrl must be up. The two other
    // combinations fail this test.
    const bool plainLinkKeys = facts.ctrl == facts.ctrlFollowsLinks;
    if (facts.onLink && !facts.hasSelection && plainLinkKeys)
        return crLinkHand;
    if (facts.onNote)
        return crFootnote;
    // Every branch in here returns, so a selected object shows its handles or the mode's arrow,
    // and crSelectPicture below is left for objects outside the selection.
    if (info.InSelection) {
        if (facts.mouseMode == kMouseModePickFormat)
            return crFormatPick;
        if (info.ObjectResizeHandle)
            return HandleCursor(info.ObjectResizeHandle);
        return OfMode(facts.mouseMode, crArrow, crFormatBrushArrow, crHighlightArrow,
                      crFontColorArrow);
    }
    if (info.OnObject)
        return crSelectPicture;
    if (info.OnAddress && facts.ctrl && !facts.hasSelection)
        return crLinkHand;
    if (facts.mouseMode == kMouseModePickFormat)
        return crFormatPick;
    if (facts.mouseMode == 0 && info.OutsideSpotlight)
        return crSpotlightCaret;
    // Each text pointer is followed by its slanted variant.
    const uint8_t upright =
        OfMode(facts.mouseMode, crIBeam, crFormatBrushText, crHighlightText, crFontColorText);
    // The slanted pointers are the unnamed numbers right after the upright ones: 10 after crIBeam,
    // then 14, 22 and 26. Those numbers must stay free in TCursorIndex.
    return facts.italicText ? upright + 1 : upright;
}

uint8_t NoTextCursor(const THitTestInfo &info, const HoverFacts &facts)
{
    if (facts.inHeaderFooterArea)
        return facts.spotlight ? crSpotlightCaret : crIBeam;
    if (info.InPageGap)
        return facts.whiteSpaceHidden ? crShowWhitespace : crHideWhitespace;
    return crArrow;
}

} // namespace

uint8_t ObjectCursor(const THitTestInfo &info, const HoverFacts &facts)
{
    // Vertex 0 counts as a hit, while a segment counts only from 1. The vertex goes first because
    // it is also the end of a segment.
    if (info.VertexIndex >= 0)
        return facts.ctrl && facts.wrapPointDeletable ? crDeleteWrapPoint : crMoveWrapPoint;
    if (info.SegmentIndex > 0)
        return crAddWrapPoint;
    if (info.OnAnchorMarker)
        return crSelectPicture;
    if (info.ShapeHandle != 0)
        return HandleCursor(info.ShapeHandle);
    if (info.ShapeUnder != kNoHandle)
        return facts.shapeSelected ? crArrow : crSelectPicture;
    if (info.OnTableMoveHandle)
        return crMoveTable;
    if (info.OnTableSizeHandle)
        return crSizeNwSe;
    if (info.InsertMarker.Kind != tmkNone)
        return crArrow;
    if (info.BorderKind == hbBottom)
        return crHorizontalSplit;
    if (info.BorderKind == hbLeft || info.BorderKind == hbRight)
        return crVerticalSplit;
    // The four variants are consecutive numbers in the order of OfMode's parameters: 50 to 53 for
    // columns here, 46 to 49 for cells and rows below.
    if (info.OnColumnSelector)
        return OfMode(facts.mouseMode, crSelectColumn, crSelectColumn + 1, crSelectColumn + 2,
                      crSelectColumn + 3);
    if (info.OnCellSelector || info.OnRowSelector)
        return OfMode(facts.mouseMode, crSelectCell, crSelectCell + 1, crSelectCell + 2,
                      crSelectCell + 3);
    return 0;
}

uint8_t ChooseHoverCursor(const THitTestInfo &info, const HoverFacts &facts)
{
    if (facts.mouseMode == kMouseModeEasyHand)
        return facts.leftButton ? crEasyHandPanning : crEasyHand;
    if (facts.mouseMode == kMouseModeMagnifier)
        return crMagnifier;
    if (const uint8_t object = ObjectCursor(info, facts))
        return object;
    if (info.CaretPos.Par == kNoHitPosition)
        return NoTextCursor(info, facts);
    return info.LeftOfText ? MarginCursor(info, facts) : TextCursor(info, facts);
}

bool WrapPointDeletable(const TShapeProps &props)
{
    // A custom polygon of 4 points may lose one; a custom polygon of 3 may not.
    return !props.HasCustomWrapPolygon() || props.WrapPolygon.size() > kMinWrapPoints;
}
