// The wrap polygon of the shape whose wrap points are edited, under the mouse: a press on
// a point starts dragging it (with Ctrl deletes it, while the polygon keeps three points),
// a press on an edge starts inserting a point there. While the drag runs the polygon
// shows with the point at the mouse; the release stores the new polygon as one undo step.
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/shapes/TShape.h"
#include "document/shapes/WrapPolygonEdit.h"
#include "document/view/CaretAndView.h"
#include "docwindow/TDocForm.h"
#include "docwindow/THitTestInfo.h"
#include "docwindow/mouse/HoverCursor.h"
#include "docwindow/mouse/MouseKeyState.h"
#include "docwindow/shapes/ShapeMoveDrag.h"
#include "editing/ShapeFormatting.h"
#include "layout/PageLayoutState.h"
#include "layout/TPage.h"
#include "platform/MulDiv.h"

namespace {

// The polygon a shape wraps by: its own, else the default square.
std::vector<WrapPoint> WrapPolygonOf(const TShapeProps &props)
{
    return props.HasCustomWrapPolygon() ? props.WrapPolygon : DefaultWrapSquare();
}

void StoreWrapPolygon(TDoc &doc, ObjectHandle handle, std::vector<WrapPoint> polygon)
{
    const TShape *shape = doc.Shape(handle);
    if (!shape)
        return;
    TShapeProps props;
    props.Assign(shape->Props);
    props.WrapPolygon = std::move(polygon);
    Perform(doc, TFormatPictureShapesRequest{
                     .Shapes = {handle}, .Mode = sfmNewProperties, .Props = {props}});
}

} // namespace

WrapPoint TDocForm::ClientToWrapPolygon(TPoint client) const
{
    const TShape *shape =
        doc_->FocusedShape != kNoHandle ? doc_->Shape(doc_->FocusedShape) : nullptr;
    if (!shape || !shape->Page)
        return {};
    const TPoint view = ClientToDoc(client);
    const TPoint twips{PixelsToTwipsX(*doc_, view.x - shape->Page->PixelBounds.left),
                       doc_->PixelsToTwipsY(view.y - shape->Page->PixelBounds.top)};
    const TRect &rect = shape->PlacedRect;
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return {};
    return {platform::MulDiv(twips.x - rect.left, kWrapPolygonUnits, rect.Width()),
            platform::MulDiv(twips.y - rect.top, kWrapPolygonUnits, rect.Height())};
}

bool TDocForm::PressWrapPolygon(const THitTestInfo &info, uint32_t keys)
{
    const ObjectHandle handle = doc_->FocusedShape;
    const TShape *shape = handle != kNoHandle ? doc_->Shape(handle) : nullptr;
    if (!shape || (info.VertexIndex < 0 && info.SegmentIndex <= 0))
        return false;
    if (info.VertexIndex >= 0 && (keys & MK_CONTROL)) {
        std::vector<WrapPoint> polygon = WrapPolygonOf(shape->Props);
        if (WrapPointDeletable(shape->Props) && size_t(info.VertexIndex) < polygon.size()) {
            polygon.erase(polygon.begin() + info.VertexIndex);
            StoreWrapPolygon(*doc_, handle, std::move(polygon));
        }
        return true;
    }
    // A point is moved by its index; an edge k gets a new point before point k.
    const int32_t index = info.VertexIndex >= 0 ? info.VertexIndex : -info.SegmentIndex;
    WrapPointDrag = {index, info.VertexPoint};
    LayoutStateOf(*doc_).WrapPointDrag = WrapPointDrag;
    StateFlags |= dfsWrapPointDrag;
    return true;
}

void TDocForm::MoveWrapPointDrag(TPoint client)
{
    SetPointer(crMoveWrapPoint);
    const WrapPoint point = ClientToWrapPolygon(client);
    if (point == WrapPointDrag.Point)
        return;
    WrapPointDrag.Point = point;
    LayoutStateOf(*doc_).WrapPointDrag = WrapPointDrag;
    GetCaretAndView().Repaint(*doc_);
}

void TDocForm::FinishWrapPointDrag()
{
    const TShape *shape =
        doc_->FocusedShape != kNoHandle ? doc_->Shape(doc_->FocusedShape) : nullptr;
    if (!shape)
        return;
    std::vector<WrapPoint> polygon = WrapPolygonOf(shape->Props);
    const std::vector<WrapPoint> before = polygon;
    ApplyWrapPointEdit(polygon, WrapPointDrag);
    if (polygon != before)
        StoreWrapPolygon(*doc_, doc_->FocusedShape, std::move(polygon));
}

// The marker and the polygon show the shapes' own anchor and wrap points again.
void TDocForm::EndShapeDragFeedback()
{
    PageLayoutState &state = LayoutStateOf(*doc_);
    state.AnchorDragPage = -1;
    state.WrapPointDrag.reset();
    GetCaretAndView().Repaint(*doc_);
}
