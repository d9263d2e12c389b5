/*
 * Finds which parts of a page's floating shapes lie under a point and records them in
 * THitTestInfo. The wrap polygon being edited, the anchor marker, the shapes' bodies and the
 * handles of selected shapes are tested in turn, and a hit in one does not stop the others. The
 * searches fill only fields that are still empty, so info must arrive with VertexIndex negative,
 * SegmentIndex and ShapeHandle 0 and ShapeUnder kNoHandle. Shapes are walked from the end of the
 * page's list, so the last one wins where they overlap.
 */
#include "docwindow/shapes/ShapeHitTest.h"

#include "document/TDoc.h"
#include "document/selection/SelectionQueries.h"
#include "document/shapes/TShape.h"
#include "docwindow/THitTestInfo.h"
#include "foundation/Geometry.h"
#include "foundation/ScreenUnits.h"
#include "layout/PageLayoutState.h"
#include "layout/TPage.h"
#include "layout/shapes/ShapePainter.h"
#include "layout/shapes/ShapeViewRects.h"
#include "platform/MulDiv.h"

namespace {

// Pixels at 96 dpi inside a selected shape's edge that still count as its edge.
constexpr int32_t kNearLine = 3;

// The right and bottom edges are outside, so rectangles that touch never share a point, and an
// empty or inverted one contains none.
bool Contains(const TRect &r, TPoint p)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// A distance as a share of the shape's size: halfway across gives half of kWrapPolygonUnits. A
// size of zero gives 0 instead of a division by zero.
int32_t WrapUnits(int32_t at, int32_t from, int32_t size)
{
    return size > 0 ? platform::MulDiv(at - from, kWrapPolygonUnits, size) : 0;
}

// The point or edge of the wrap polygon being edited under point, the last point first.
void HitTestWrapPoints(TDoc &doc, const TPage &page, TPoint point, THitTestInfo &info)
{
    const ObjectHandle edited = WrapEditedShapeOn(page);
    const TShape *shape = edited != kNoHandle ? doc.Shape(edited) : nullptr;
    if (!shape)
        return;
    const TRect rect = ShapePageRect(doc, *shape);
    const std::vector<TPoint> polygon = shape->GetWrapPolygon(rect, nullptr);
    const std::vector<WrapPoint> &stored =
        shape->Props.HasCustomWrapPolygon() ? shape->Props.WrapPolygon : DefaultWrapSquare();
    const int32_t half = WrapPointSize() / 2;
    const int32_t near = kNearLine * ScreenDpi() / 96;
    // The last polygon entry serves only as the end of the last edge, so k + 1 is valid
    // throughout. The signed index makes a polygon of fewer than two points skip the loop.
    for (int32_t k = int32_t(polygon.size()) - 2; k >= 0 && size_t(k) < stored.size(); --k) {
        const TPoint p = polygon[size_t(k)];
        if (info.VertexIndex < 0 && Contains({p.x - half, p.y - half, p.x - half + WrapPointSize(),
                                              p.y - half + WrapPointSize()},
                                             point)) {
            info.VertexIndex = k;
            info.VertexPoint = stored[size_t(k)];
        }
        if (info.SegmentIndex == 0 && IsPointNearSegment(point, p, polygon[size_t(k) + 1], near)) {
            // Edges are numbered from 1 because 0 means none: the edge from point 2 to point 3 is
            // 3.
            info.SegmentIndex = k + 1;
            info.VertexPoint = {WrapUnits(point.x, rect.left, rect.Width()),
                                WrapUnits(point.y, rect.top, rect.Height())};
        }
    }
    // On a point the press moves that point: its stored coordinates, not the mouse's.
    if (info.VertexIndex >= 0)
        info.VertexPoint = stored[size_t(info.VertexIndex)];
}

} // namespace

void HitTestShapes(TDoc &doc, TPage &page, TPoint point, THitTestInfo &info)
{
    if (doc.EditedHeaderFooter != kNoHandle && page.Index != doc.EditedPage)
        return;
    HitTestWrapPoints(doc, page, point, info);
    const PageLayoutState &state = LayoutStateOf(doc);
    info.OnAnchorMarker =
        state.AnchorMarkerPage == page.Index && Contains(state.AnchorMarkerRect, point);
    const std::vector<ObjectHandle> &shapes = page.Shapes;
    for (auto it = shapes.rbegin(); it != shapes.rend() && info.ShapeUnder == kNoHandle; ++it) {
        const TShape *shape = doc.Shape(*it);
        const TRect rect = shape ? ShapePageRect(doc, *shape) : TRect{};
        if (!shape || !Contains(rect, point))
            continue;
        info.ShapeUnder = *it;
        const int32_t near = kNearLine * ScreenDpi() / 96;
        // The band is 3 pixels at 96 dpi and 6 at 192. A selected shape no wider or higher than
        // twice the band has no inside left, so all of it counts as edge.
        info.OnShapeEdge =
            IsShapeSelected(doc, *it) &&
            !Contains({rect.left + near, rect.top + near, rect.right - near, rect.bottom - near},
                      point);
    }
    const int32_t size = ShapeHandleSize();
    // Handles have their own pass, so a selected shape's handle is found even where another shape
    // lies above it.
    for (auto it = shapes.rbegin(); it != shapes.rend() && info.ShapeHandle == 0; ++it) {
        const TShape *shape = doc.Shape(*it);
        if (!shape || !IsShapeSelected(doc, *it))
            continue;
        const ShapeHandleSet handles = GetHandleSet(ShapePageRect(doc, *shape), size, false);
        for (int handle = 1; handle <= 8; ++handle)
            if (handles.Has(handle) && Contains(handles.Squares[handle], point)) {
                // The loop runs on after a hit, so where the squares of a small shape overlap the
                // highest handle number is kept.
                info.ShapeHandle = uint8_t(handle);
                info.HandleShape = *it;
            }
    }
}
