// Floating shape placement: the stored rectangle, relative to the references its position
// properties name, turned into a rectangle on the page, and back after the user moved it.
#include "document/TDoc.h"
#include "document/shapes/TShape.h"
#include "foundation/Geometry.h"

#include <climits>
#include <cstdlib>

namespace {

bool IsDraft(uint8_t viewMode)
{
    return viewMode == vmDraft || viewMode == vmDraftWrapped;
}

bool IsBoxRelative(int32_t rel)
{
    return rel == kRelColumn || rel == kRelCharacter;
}

// The nearest of left, centre (top-and-bottom wrap only) and right in a draft view.
int32_t NearestDraftAlignment(const ShapeRect &stored, int32_t area, bool topBottom)
{
    // Measures how far the shape is from each alignment, in 64 bits so the sums cannot overflow.
    // In an area of 9000, a shape from 5800 to 8800 is 5800 from left and 200 from right, so it
    // goes right.
    const int64_t x = stored.Left, w = int64_t(stored.Right) - stored.Left;
    const int64_t left = std::llabs(x);
    const int64_t right = std::llabs(x + w - area);
    // Without a top-and-bottom wrap the centre is infinitely far and cannot be chosen.
    const int64_t centre = topBottom ? std::llabs((2 * x + w) / 2 - area / 2) : INT64_MAX;
    if (right < left && right < centre)
        return kPosRight;
    // Left wins its ties with right and centre; a tie of right and centre below left goes to
    // centre.
    if (right < centre || centre >= left)
        return kPosLeft;
    return kPosCentre;
}

// The width alignments within the column use: C, or C' (less the right indent).
int32_t ColumnWidth(const PlacementFrame &f, bool lessRightIndent)
{
    // A box of 9000 with insets of 100 on each side gives 8800, and a right indent of 500 makes it
    // 8300. Tables ignore the indent, and so do the draft widths below.
    if (f.InTable || f.ViewMode == vmPrintLayout) {
        const int32_t e = f.BoxWidth - f.InsetLeft - f.InsetRight;
        return lessRightIndent && !f.InTable ? e - f.ParRightIndent : e;
    }
    return f.ViewMode == vmDraft ? f.TextWidth : f.WindowTextWidth;
}

// Gives the left edge before the caller's shift: in page coordinates for page and margin
// references, within the anchor box's text area for column and character. References not named in
// a branch fall to the right margin area, so inside and outside must be resolved by
// AdjustReferences first.
int32_t PlaceLeft(const PlacementFrame &f, int32_t posH, int32_t rel, int32_t x, int32_t w)
{
    const int32_t L = f.MarginLeft, R = f.MarginRight, PW = f.PageWidth;
    const bool column = IsBoxRelative(rel);
    switch (posH) {
    case kPosLeft:
        if (column)
            return f.ViewMode == vmPrintLayout ? f.ParLeftIndent : 0;
        return rel == kRelMargin           ? L
               : rel == kRelPage           ? L - w
               : rel == kRelLeftMarginArea ? 0
                                           : PW - R;
    case kPosCentre:
        if (column)
            return (ColumnWidth(f, false) - w) / 2;
        // With a page of 12000, margins of 1800 and a width of 3000, centring between the margins
        // gives 4500.
        return rel == kRelMargin           ? (L + PW - R - w) / 2
               : rel == kRelPage           ? (PW - w) / 2
               : rel == kRelLeftMarginArea ? (L - w) / 2
                                           : PW - (R - w) / 2 - w;
    case kPosRight:
        if (column)
            return ColumnWidth(f, true) - w;
        return rel == kRelMargin           ? PW - R - w
               : rel == kRelPage           ? PW - R
               : rel == kRelLeftMarginArea ? L - w
                                           : PW - w;
    case kPosAbsolute:
        // Page and left margin area both start at the page's edge, so their offset is used
        // unchanged.
        return rel == kRelMargin ? L + x : rel == kRelRightMarginArea ? PW - R + x : x;
    default: // inside, outside
        return x;
    }
}

// The vertical twin of PlaceLeft. The same constants are reused: left stands for top and right for
// bottom, with the left and right margin areas meaning the top and bottom ones.
int32_t PlaceTop(const PlacementFrame &f, int32_t posV, int32_t rel, int32_t y, int32_t h)
{
    const int32_t PH = f.PageHeight, BT = f.BodyTop, BB = f.BodyBottom;
    const int32_t TM = f.MarginTop, BM = f.MarginBottom;
    const bool par = IsBoxRelative(rel);
    switch (posV) {
    case kPosLeft: // top
        return par                         ? y
               : rel == kRelMargin         ? BT
               : rel == kRelPage           ? 0
               : rel == kRelLeftMarginArea ? 0
                                           : PH - BM;
    case kPosCentre:
        // Paragraph references have no height to centre in, so the shape is centred on the
        // reference line itself: a height of 600 gives -300.
        if (par)
            return -(h / 2);
        return rel == kRelMargin           ? (BT + PH - BB - h) / 2
               : rel == kRelPage           ? (PH - h) / 2
               : rel == kRelLeftMarginArea ? (TM - h) / 2
                                           : PH - (BM - h) / 2 - h;
    case kPosRight: // bottom
        if (par)
            return -h;
        return rel == kRelMargin           ? PH - BB - h
               : rel == kRelPage           ? PH - h
               : rel == kRelLeftMarginArea ? TM - h
                                           : PH - h;
    case kPosAbsolute:
        return rel == kRelMargin ? BT + y : rel == kRelRightMarginArea ? PH - BM + y : y;
    default:
        return y;
    }
}

} // namespace

void TShape::AdjustReferences(const PlacementFrame &frame, int32_t &posRelH, int32_t posV,
                              int32_t &posRelV)
{
    // PageIndex counts from 0, so the first page takes the even branch. The references are changed
    // in the caller's variables, and the stored properties stay as they were.
    const bool even = frame.PageIndex % 2 == 0;
    if (posRelH == kRelInsideMarginArea)
        posRelH = even ? kRelRightMarginArea : kRelLeftMarginArea;
    else if (posRelH == kRelOutsideMarginArea)
        posRelH = even ? kRelLeftMarginArea : kRelRightMarginArea;
    if (posRelV == kRelInsideMarginArea)
        posRelV = even ? kRelLeftMarginArea : kRelRightMarginArea;
    else if (posRelV == kRelOutsideMarginArea)
        posRelV = even ? kRelRightMarginArea : kRelLeftMarginArea;
    // In a header or footer the body is no useful measure, so a margin reference becomes the whole
    // page for positions beyond kPosLeft. Otherwise it becomes the top margin area, which starts
    // at the page's top edge, unless a footer growing upward holds the anchor.
    if (frame.InHeaderFooter && posRelV == kRelMargin) {
        if (posV > kPosLeft)
            posRelV = kRelPage;
        else if (!frame.InBottomAnchoredBox)
            posRelV = kRelLeftMarginArea;
    }
}

// Works in three steps: settle the position kinds and references, compute the corner against them,
// then shift box-relative results by the anchor's place. Draft views and tables keep both
// references at the column, whatever the properties name.
TRect TShape::ComputePlacement(const ShapeRect &stored, const PlacementFrame &frame,
                               const TShapeProps &props)
{
    ShapeRect rect = stored;
    const int32_t w = rect.Right - rect.Left, h = rect.Bottom - rect.Top;
    int32_t posH = props.GetProp(kSpPosH), posV = props.GetProp(kSpPosV);
    int32_t relH = kRelColumn, relV = kRelColumn;
    const bool draft = IsDraft(frame.ViewMode);
    if (draft) {
        // Only free or unknown positions are snapped to an alignment; a stored left, centre or
        // right is kept, and DraftAlignment is then not touched.
        if (posH == kPosAbsolute || posH > kPosRight) {
            const int32_t area = frame.ViewMode == vmDraftWrapped
                                     ? frame.TextWidth + frame.InsetLeft + frame.InsetRight
                                     : frame.BoxWidth;
            posH = NearestDraftAlignment(rect, area, props.WrapKind == kWrapTopBottom);
            DraftAlignment = uint8_t(posH);
        }
        // Draft views drop the stored vertical offset, so a shape with an absolute or top position
        // starts at its paragraph's top.
        rect.Top = 0;
    } else if (!frame.InTable) {
        relH = props.GetProp(kSpPosRelH);
        relV = props.GetProp(kSpPosRelV);
        AdjustReferences(frame, relH, posV, relV);
    }
    TRect placed;
    placed.left = PlaceLeft(frame, posH, relH, rect.Left, w);
    // Right and bottom are rebuilt from the stored size, so placing never resizes the shape.
    placed.right = placed.left + w;
    placed.top = PlaceTop(frame, posV, relV, rect.Top, h);
    placed.bottom = placed.top + h;
    // A column offset of 500 with a chain of 1800 and an inset of 100 lands at 2400. In a table
    // the chain is left out, so the result stays relative to the anchor box. Page and margin
    // references are already in page coordinates and get no shift.
    const int32_t dx =
        IsBoxRelative(relH) ? (frame.InTable ? 0 : frame.ChainLeft) + frame.InsetLeft : 0;
    const int32_t dy = IsBoxRelative(relV)
                           ? (frame.InTable ? 0 : frame.ChainTop) + frame.ParTop + frame.InsetTop
                           : 0;
    return OffsetRect(placed, dx, dy);
}

// Undoes ComputePlacement's shifts for a moved shape. The position kinds are left as they are, and
// the offsets lead back to the same place under kPosAbsolute outside the draft views. Returns the
// paragraph top plus inset that was taken off, or 0 when the vertical reference is not the column.
int32_t TShape::RectToRelativePosition(const TRect &pageRect, const PlacementFrame &frame,
                                       ShapeRect &stored, TShapeProps &props)
{
    int32_t relH = props.GetProp(kSpPosRelH), relV = props.GetProp(kSpPosRelV);
    if (relH == kRelCharacter || frame.InTable)
        relH = kRelColumn;
    if (relV == kRelCharacter || frame.InTable)
        relV = kRelColumn;
    // Stored before AdjustReferences resolves the locals, so an inside or outside reference
    // survives in the properties and still follows the page's parity later.
    props.SetProp(kSpPosRelH, relH);
    props.SetProp(kSpPosRelV, relV);
    AdjustReferences(frame, relH, props.GetProp(kSpPosV), relV);
    int32_t dx = 0, dy = 0, amount = 0;
    // Page and left margin area match no branch and keep a shift of 0, as in PlaceLeft.
    if (relH == kRelMargin)
        dx = frame.MarginLeft;
    else if (relH == kRelRightMarginArea)
        dx = frame.PageWidth - frame.MarginRight;
    else if (IsBoxRelative(relH))
        dx = (frame.InTable ? 0 : frame.ChainLeft) + frame.InsetLeft;
    if (relV == kRelMargin) {
        dy = frame.BodyTop;
    } else if (relV == kRelRightMarginArea) {
        dy = frame.PageHeight - frame.MarginBottom;
    } else if (IsBoxRelative(relV)) {
        amount = frame.ParTop + frame.InsetTop;
        dy = (frame.InTable ? 0 : frame.ChainTop) + amount;
    }
    // Opposite sides lose the same amount, so the size is kept: a page left of 2400 with a chain
    // of 1800 and an inset of 100 is stored as 500.
    stored = {pageRect.left - dx, pageRect.top - dy, pageRect.right - dx, pageRect.bottom - dy};
    return amount;
}
