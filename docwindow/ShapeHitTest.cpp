/*
 * Finds which shape parts of a page lie under a point and records them in the hit test info. One
 * pass looks for the shape itself and its edge, a second for a handle of a selected shape, so the
 * two results can name different shapes. Both passes run from the end of the page's list, and the
 * shape nearest the end wins.
 */
#include "docwindow/ShapeHitTest.h"

#include "docwindow/THitTestInfo.h"
#include "document/TDoc.h"
#include "document/TShape.h"
#include "foundation/ScreenUnits.h"
#include "layout/PageLayoutState.h"
#include "layout/ShapeViewRects.h"
#include "layout/TPage.h"

#include <algorithm>

namespace {

// Pixels at 96 dpi inside a selected shape's edge that still count as its edge.
constexpr int32_t kNearLine = 3;

bool Contains(const TRect &r, TPoint p)
{
    // Right and bottom are exclusive, so adjacent rectangles share no pixel and an empty one
    // contains nothing.
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

bool IsSelected(const TDoc &doc, ObjectHandle shape)
{
    return std::find(doc.SelectedShapes.begin(), doc.SelectedShapes.end(), shape) !=
           doc.SelectedShapes.end();
}

} // namespace

void HitTestShapes(TDoc &doc, TPage &page, TPoint point, THitTestInfo &info)
{
    // While a header or footer is being edited, only the page it is edited on reports shapes.
    if (doc.EditedHeaderFooter != kNoHandle && page.Index != doc.EditedPage)
        return;
    const PageLayoutState &state = LayoutStateOf(doc);
    info.OnAnchorMarker = state.AnchorMarkerPage == page.Index && Contains(state.AnchorMarkerRect, point);
    const std::vector<ObjectHandle> &shapes = page.Shapes;
    for (auto it = shapes.rbegin(); it != shapes.rend() && info.ShapeUnder == kNoHandle; ++it) {
        const TShape *shape = doc.Shape(*it);
        const TRect rect = shape ? ShapePageRect(doc, *shape) : TRect{};
        if (!shape || !Contains(rect, point))
            continue;
        info.ShapeUnder = *it;
        // Scales with the screen: at 192 dpi the 3 pixels become 6.
        const int32_t near = kNearLine * ScreenDpi() / 96;
        // The point is already inside the shape, so failing the inset rectangle means it lies in
        // the border strip. An unselected shape reports no edge.
        info.OnShapeEdge = IsSelected(doc, *it) &&
                           !Contains({rect.left + near, rect.top + near, rect.right - near,
                                      rect.bottom - near},
                                     point);
    }
    const int32_t size = ShapeHandleSize();
    for (auto it = shapes.rbegin(); it != shapes.rend() && info.ShapeHandle == 0; ++it) {
        const TShape *shape = doc.Shape(*it);
        if (!shape || !IsSelected(doc, *it))
            continue;
        const ShapeHandleSet handles = GetHandleSet(ShapePageRect(doc, *shape), size, false);
        // The loop runs through all eight, so where squares overlap the highest-numbered handle
        // wins.
        for (int handle = 1; handle <= 8; ++handle)
            if (handles.Has(handle) && Contains(handles.Squares[handle], point)) {
                info.ShapeHandle = uint8_t(handle);
                info.HandleShape = *it;
            }
    }
}
