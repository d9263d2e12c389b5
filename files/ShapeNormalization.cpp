/*
 * Brings the shapes of a loaded document into a consistent state in two passes. The first goes by
 * handle, gives untyped shapes the picture frame type and repairs the properties of picture
 * frames; the second goes by stacking order and renumbers the layers. Shapes of other types skip
 * the frame repairs but can still be renumbered.
 */
#include "files/ShapeNormalization.h"

#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "document/shapes/ShapeStacking.h"
#include "document/shapes/TShape.h"
#include "editing/ShapeZOrder.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int32_t kShapeTypeAbsent = kPropUnset;

// A file's rectangle may be inverted or reach far off the page; an unset side stays unset.
void MakeRectSound(ShapeRect &rect)
{
    // Clamping comes before the swaps, so a left side of 9000000 becomes 8388607 and is then
    // compared with the right one.
    for (int32_t *side : {&rect.Left, &rect.Top, &rect.Right, &rect.Bottom})
        if (*side != kPropUnset)
            *side = std::clamp(*side, -kMaxShapeCoordinate, kMaxShapeCoordinate);
    if (rect.Left != kPropUnset && rect.Right != kPropUnset && rect.Right < rect.Left)
        std::swap(rect.Left, rect.Right);
    if (rect.Top != kPropUnset && rect.Bottom != kPropUnset && rect.Bottom < rect.Top)
        std::swap(rect.Top, rect.Bottom);
}

// Consecutive repeats and a closing point equal to the first say nothing more.
void TrimWrapPolygon(std::vector<WrapPoint> &polygon)
{
    // Repeats go first, so one removal at the end is enough: A, B, A, A becomes A, B, A and then
    // A, B. A single point stays.
    polygon.erase(std::unique(polygon.begin(), polygon.end()), polygon.end());
    if (polygon.size() > 1 && polygon.back() == polygon.front())
        polygon.pop_back();
}

void NormalizeFloatingFrame(TShapeProps &props)
{
    if (!props.HasProp(kSpLayoutInCell))
        props.SetProp(kSpLayoutInCell, 1);
    MakeRectSound(props.Rect);
    if (props.WrapKind == kWrapTight || props.WrapKind == kWrapThrough) {
        props.SetProp(kSpBehindDocument, 1);
    } else {
        // Only tight and through wrapping keep a polygon. With no wrapping, the behind-document
        // property stays as loaded, since there it is a real choice; the remaining kinds lose it.
        props.WrapPolygon.clear();
        if (props.WrapKind != kWrapNone)
            props.RemoveProp(kSpBehindDocument);
    }
    if (props.HasCustomWrapPolygon())
        TrimWrapPolygon(props.WrapPolygon);
}

void NormalizePictureFrame(TShapeProps &props, bool lockAspect)
{
    if (props.WrapKind != kWrapInline)
        NormalizeFloatingFrame(props);
    // A value already present wins, even one that turns the lock off.
    if (lockAspect && !props.HasProp(kSpLockAspectRatio))
        props.SetProp(kSpLockAspectRatio, 1);
}

} // namespace

void NormalizeShapes(TDoc &doc)
{
    RefreshShapeAnchors(doc);
    const bool lockAspect = doc.Format() == dfRtf || doc.Format() == dfEncrypted;
    for (ObjectHandle h = 1; h <= doc.ShapeHandleCount(); ++h) {
        TShape *shape = doc.Shape(h);
        if (!shape)
            continue;
        // This must precede the next test, so that a shape given its type here is normalized as a
        // picture frame too.
        if (shape->Props.GetProp(kSpShapeType) == kShapeTypeAbsent)
            shape->Props.SetProp(kSpShapeType, kShapeTypePictureFrame);
        if (shape->Props.GetProp(kSpShapeType) == kShapeTypePictureFrame)
            NormalizePictureFrame(shape->Props, lockAspect);
    }
    // Separate counters for the header and footer layer (0) and the other (1): body orders 3, 7
    // and 20 become 0, 1 and 2, even with a header shape at 5, which becomes 0.
    int32_t next[2] = {0, 0};
    for (ObjectHandle h : ShapesInStackingOrder(doc)) {
        TShape &shape = *doc.Shape(h);
        if (TakesPartInStacking(shape))
            shape.Props.StackingOrder = next[InHeaderFooterLayer(shape) ? 0 : 1]++;
    }
}
