// The geometry of a floating shape that layout and the window read: its wrap kind and
// rectangle, its bounds with the wrap polygon, its selection handles and resizing.
#include "document/TDoc.h"
#include "document/shapes/TShape.h"
#include "platform/MulDiv.h"

#include <algorithm>
#include <cmath>

namespace {

using platform::MulDiv;

// A shape without an owner counts as not being in a draft view.
bool IsDraftView(const TDoc *doc)
{
    return doc && (doc->ViewMode() == vmDraft || doc->ViewMode() == vmDraftWrapped);
}

bool WrapsBySides(int32_t kind)
{
    return kind == kWrapSquare || kind == kWrapTight || kind == kWrapThrough;
}

// Text goes only on one side: the rectangle reaches the area's edge on the other.
void ApplyWrapSide(TRect &rect, int32_t side, int32_t areaWidth)
{
    if (side == kWrapSideLeft) {
        rect.right = areaWidth;
    } else if (side == kWrapSideRight) {
        rect.left = 0;
    } else if (side == kWrapSideLarger) {
        const int32_t leftGap = rect.left;
        const int32_t rightGap = areaWidth - rect.right;
        // The smaller gap is closed: in an area of 9000, a rectangle from 2000 to 5000 has gaps of
        // 2000 and 4000, so its left becomes 0 and text runs on the right. Equal gaps leave both
        // sides open.
        if (leftGap < rightGap)
            rect.left = 0;
        else if (rightGap < leftGap)
            rect.right = areaWidth;
    }
}

// The x (or y) of a handle square in the column (row) with index 0 first, 1 middle, 2 last.
int32_t HandleStart(int column, int32_t low, int32_t high, int32_t size)
{
    // Outer squares straddle the edge but are pushed outward on short sides to clear the middle
    // one. With size 100, a side from 0 to 1000 puts them at -49, 450 and 949; a side from 0 to 60
    // puts the outer two at -170 and 130.
    const int32_t mid = (low + high) / 2;
    if (column == 0)
        return std::min(low - size / 2 + 1, mid - 2 * size);
    if (column == 2)
        return std::max(high - size / 2 - 1, mid + size);
    return mid - size / 2;
}

struct HandlePlace
{
    int column;
    int row;
};
// Indexed by handle number; entry 0 is a filler, and handles 1 to 8 run row by row, skipping the
// centre.
constexpr HandlePlace kHandlePlaces[9] = {{0, 0}, {0, 0}, {1, 0}, {2, 0}, {0, 1},
                                          {2, 1}, {0, 2}, {1, 2}, {2, 2}};

} // namespace

int32_t TShape::GetWrapKind() const
{
    // Draft views treat every stored kind but top-and-bottom as square, so callers should ask here
    // and not read Props.WrapKind when they want the effective kind.
    if (IsDraftView(owner_) && Props.WrapKind != kWrapTopBottom)
        return kWrapSquare;
    return Props.WrapKind;
}

bool TShape::IsBehindOrPolygonWrapped() const
{
    if (Props.GetProp(kSpBehindDocument) != 0)
        return true;
    const int32_t kind = GetWrapKind();
    // The effective kind is tested, so a custom polygon has no say in a draft view, where tight
    // and through become square.
    return (kind == kWrapTight || kind == kWrapThrough) && Props.HasCustomWrapPolygon();
}

// Grows the given rectangle to the area text must avoid. Stored distances are in EMU and are cut
// to whole twips by the division.
TRect TShape::GetWrapRect(const TRect &rect, int32_t areaWidth) const
{
    TRect wrap = rect;
    const int32_t kind = GetWrapKind();
    if (WrapsBySides(kind)) {
        wrap.left -= Props.GetProp(kSpWrapDistLeft) / kEmuPerTwip;
        wrap.right += Props.GetProp(kSpWrapDistRight) / kEmuPerTwip;
    }
    // Tight and through wraps take only the side distances, while top-and-bottom takes only the
    // vertical ones.
    if (kind == kWrapTopBottom || kind == kWrapSquare) {
        wrap.top -= Props.GetProp(kSpWrapDistTop) / kEmuPerTwip;
        wrap.bottom += Props.GetProp(kSpWrapDistBottom) / kEmuPerTwip;
    }
    if (kind == kWrapTopBottom) {
        wrap.left = 0;
        wrap.right = areaWidth;
    }
    // Runs after the distances are added, so the larger side is judged by the gaps text would
    // really have.
    if (WrapsBySides(kind))
        ApplyWrapSide(wrap, Props.WrapSide, areaWidth);
    return wrap;
}

// The union of the placed rectangle and its polygon, so the result is never smaller than the
// rectangle. Polygon points are fractions of the shape's size in kWrapPolygonUnits and may lie
// outside it.
TRect TShape::GetBoundsWithPolygon() const
{
    TRect bounds = PlacedRect;
    if (!Props.HasCustomWrapPolygon())
        return bounds;
    const int32_t width = PlacedRect.Width(), height = PlacedRect.Height();
    for (const auto &[px, py] : Props.WrapPolygon) {
        const int32_t x = PlacedRect.left + MulDiv(width, px, kWrapPolygonUnits);
        const int32_t y = PlacedRect.top + MulDiv(height, py, kWrapPolygonUnits);
        bounds.left = std::min(bounds.left, x);
        bounds.right = std::max(bounds.right, x);
        bounds.top = std::min(bounds.top, y);
        bounds.bottom = std::max(bounds.bottom, y);
    }
    return bounds;
}

void TShape::ShiftWithText(int32_t distance)
{
    // Only shapes placed by their paragraph or character move with the text; one placed by a page
    // or margin reference stays, as does one that has a PlacingBox.
    const int32_t rel = Props.GetProp(kSpPosRelV);
    if (PlacingBox || (rel != kRelColumn && rel != kRelCharacter))
        return;
    PlacedRect.top += distance;
    PlacedRect.bottom += distance;
}

ShapeHandleSet GetHandleSet(const TRect &rect, int32_t size, bool manipulating)
{
    ShapeHandleSet set;
    if (manipulating)
        return set;
    // A side shorter than three squares gets no middle handle: at size 100 that is any side below
    // 300. Corner handles are always given.
    const bool wide = rect.Width() >= 3 * size;
    const bool high = rect.Height() >= 3 * size;
    for (int handle = 1; handle <= 8; ++handle) {
        const HandlePlace place = kHandlePlaces[handle];
        if ((place.column == 1 && !wide) || (place.row == 1 && !high))
            continue;
        const int32_t x = HandleStart(place.column, rect.left, rect.right, size);
        const int32_t y = HandleStart(place.row, rect.top, rect.bottom, size);
        // Bit n of Bits tells whether Squares[n] is filled.
        set.Bits |= uint16_t(1u << handle);
        set.Squares[handle] = {x, y, x + size, y + size};
    }
    return set;
}

TRect GetResizedRect(const TRect &rect, int handle, double fx, double fy, bool lockAspect)
{
    const HandlePlace place = kHandlePlaces[std::clamp(handle, 1, 8)];
    const bool corner = place.column != 1 && place.row != 1;
    // With the aspect locked, a corner takes the larger factor for both sides: 1.2 and 1.5 become
    // 1.5 twice. Edge handles still change just their own side.
    if (corner && lockAspect)
        fx = fy = std::max(fx, fy);
    const auto scaled = [](int32_t side, double factor) {
        // The lower bound keeps a zero or negative factor from collapsing or inverting the
        // rectangle.
        return std::max<int32_t>(kMinShapeSide,
                                 platform::ClampToInt32(std::llround(side * factor)));
    };
    TRect out = rect;
    // The edge opposite the dragged handle stays put; a middle column leaves the width alone.
    if (place.column != 1) {
        const int32_t width = scaled(rect.Width(), fx);
        if (place.column == 0)
            out.left = rect.right - width;
        else
            out.right = rect.left + width;
    }
    if (place.row != 1) {
        const int32_t height = scaled(rect.Height(), fy);
        if (place.row == 0)
            out.top = rect.bottom - height;
        else
            out.bottom = rect.top + height;
    }
    return out;
}

// Header and footer shapes sort before all others, whatever their stacking order.
int CompareShapesByLayerAndOrder(const TShape &a, const TShape &b)
{
    const bool aHeader = a.Layer == kShapeLayerHeaderFooter;
    const bool bHeader = b.Layer == kShapeLayerHeaderFooter;
    if (aHeader != bHeader)
        return aHeader ? -1 : 1;
    // Subtracting the two comparisons gives -1, 0 or 1 without the overflow that subtracting the
    // orders could cause.
    return (a.Props.StackingOrder > b.Props.StackingOrder) -
           (a.Props.StackingOrder < b.Props.StackingOrder);
}

int CompareByAnchorPosition(const TShape &a, const TShape &b)
{
    return ComparePos({a.ParIndex, a.AnchorOffset}, {b.ParIndex, b.AnchorOffset});
}
