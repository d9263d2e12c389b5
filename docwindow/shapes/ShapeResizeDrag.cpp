// A shape resize: the press on a handle of a selected shape keeps how far the dragged
// edges lie from it; each move beyond the drag distance sizes the outlines of the
// selected shapes (never below the smallest side); the release gives ocFormatPictureShapes their
// resized rectangles.
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/shapes/TShape.h"
#include "document/tables/TableGeometry.h"
#include "docwindow/TDocForm.h"
#include "docwindow/shapes/ShapeMoveDrag.h"
#include "editing/ShapeFormatting.h"
#include "layout/Pagination.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"
#include "layout/shapes/ShapeAnchorLine.h"
#include "layout/shapes/ShapeFlow.h"
#include "layout/shapes/ShapeViewRects.h"
#include "platform/keyboard/KeyState.h"
#include "platform/keyboard/VirtualKeys.h"

#include <algorithm>

namespace {

// Handles are numbered in rows from the top left: 1-3 along the top, 4 and 5 at the sides, 6-8
// along the bottom. A corner such as 1 answers to both DragsLeft and DragsTop, while 2 and 7 move
// neither side edge.
bool DragsLeft(uint8_t h)
{
    return h == 1 || h == 4 || h == 6;
}
bool DragsRight(uint8_t h)
{
    return h == 3 || h == 5 || h == 8;
}
bool DragsTop(uint8_t h)
{
    return h >= 1 && h <= 3;
}
bool DragsBottom(uint8_t h)
{
    return h >= 6 && h <= 8;
}

// The shape's rectangle in the window.
TRect ClientRectOf(const TDocForm &form, const TDoc &doc, const TShape &shape)
{
    // The page-relative rectangle is shifted by the page's place in the view before DocToClient;
    // only the corner is converted, and the size is carried over.
    const TRect r = OffsetRect(ShapePageRect(doc, shape), shape.Page->PixelBounds.left,
                               shape.Page->PixelBounds.top);
    const TPoint corner = form.DocToClient({r.left, r.top});
    return {corner.x, corner.y, corner.x + r.Width(), corner.y + r.Height()};
}

// The shape's rectangle sized as the pressed one goes from its size to size.
TRect Resized(const TShape &shape, const TShape &pressed, uint8_t handle, TPoint size)
{
    const TRect &p = pressed.PlacedRect;
    // The new size becomes a factor of the pressed shape's sides, so that all selected shapes
    // scale in proportion: 2000 dragged to 3000 gives 1.5, which asks 1200 of a shape 800 wide. A
    // side of 0 gives 1.0 instead of a division by zero.
    const double fx = p.Width() > 0 ? double(size.x) / p.Width() : 1.0;
    const double fy = p.Height() > 0 ? double(size.y) / p.Height() : 1.0;
    // The aspect lock is read from the shape being sized, not from the pressed one, so a mixed
    // selection can hold both kinds.
    return GetResizedRect(shape.PlacedRect, handle, fx, fy,
                          shape.Props.GetProp(kSpLockAspectRatio) > 0);
}

} // namespace

void TDocForm::StartShapeResize(ObjectHandle handle, uint8_t which, int32_t x, int32_t y)
{
    const TShape *shape = doc_->Shape(handle);
    if (!shape || !shape->Page)
        return;
    const TRect rect = ClientRectOf(*this, *doc_, *shape);
    ResizeShape = handle;
    ResizeHandle = which;
    // Edge minus press point: a left edge at 200 pressed at 203 gives -3. MoveShapeResize adds
    // this to the mouse position, so the edge does not jump to the mouse when the drag begins.
    ResizeGrab = {DragsLeft(which)    ? rect.left - x
                  : DragsRight(which) ? rect.right - x
                                      : 0,
                  DragsTop(which)      ? rect.top - y
                  : DragsBottom(which) ? rect.bottom - y
                                       : 0};
    // This marker in x means that no size has been set yet. MoveShapeResize tests the drag
    // distance while it stands, and FinishShapeResize formats nothing if it is still there, so a
    // mere click leaves the shapes alone.
    ResizeSize = {kNoResizeSize, 0};
    const QPoint screen = mapToGlobal(QPoint(x, y));
    DragOrigin = {screen.x(), screen.y()};
    StateFlags |= dfsShapeResize;
}

void TDocForm::MoveShapeResize(TPoint client, TPoint screen)
{
    const TShape *shape = doc_->Shape(ResizeShape);
    if (!shape || !shape->Page)
        return;
    // The distance is tested only until the first size is stored; from then on the drag stays live
    // even if the mouse comes back to where it was pressed.
    if (ResizeSize.x == kNoResizeSize) {
        if (!BeyondDragDistance(DragOrigin, screen))
            return;
    } else {
        CheckDragAutoScrollAt(client, false);
    }
    // With the grab added this is the dragged edge, not the mouse. It is then made relative to the
    // page and turned into twips, the units of PlacedRect.
    const TPoint point = ClientToDoc({client.x + ResizeGrab.x, client.y + ResizeGrab.y});
    const int32_t px = point.x - shape->Page->PixelBounds.left;
    const int32_t py = point.y - shape->Page->PixelBounds.top;
    const int32_t x = PixelsToTwipsX(*doc_, px);
    const int32_t y = doc_->PixelsToTwipsY(py);
    const TRect &r = shape->PlacedRect;
    TPoint size{r.Width(), r.Height()};
    // The opposite edge stays fixed: with the right edge at 5000 and the dragged left edge at 3500
    // the width is 1500. Dragging past the fixed edge gives a negative size, which the minimum
    // below catches.
    if (DragsLeft(ResizeHandle))
        size.x = r.right - x;
    else if (DragsRight(ResizeHandle))
        size.x = x - r.left;
    if (DragsTop(ResizeHandle))
        size.y = r.bottom - y;
    else if (DragsBottom(ResizeHandle))
        size.y = y - r.top;
    // Snapped against the old size, which an unchanged side thus keeps.
    const bool alt = platform::IsKeyDown(platform::VK_MENU);
    // The minimum is applied after snapping, so that the grid cannot pull a side below it.
    size = {std::max(SnapToRulerGrid(size.x, r.Width(), {}, alt), kMinShapeSide),
            std::max(SnapToRulerGrid(size.y, r.Height(), {}, alt), kMinShapeSide)};
    // Moves that snap to the size already shown redraw nothing.
    if (size == ResizeSize)
        return;
    ResizeSize = size;
    DrawShapeResizeFeedback();
}

// The outline of each selected shape as the resize would leave it.
void TDocForm::DrawShapeResizeFeedback()
{
    // The old outlines go first, before the check of the pressed shape, so none stay behind if
    // that shape no longer exists.
    if (Feedback().IsDrawn(FeedbackItem::ShapeResize))
        Feedback().ToggleFrames(FeedbackItem::ShapeResize, {});
    const TShape *pressed = doc_->Shape(ResizeShape);
    if (!pressed)
        return;
    std::vector<TRect> frames;
    for (ObjectHandle handle : doc_->SelectedShapes) {
        const TShape *shape = doc_->Shape(handle);
        if (!shape || !shape->Page)
            continue;
        const TRect r = Resized(*shape, *pressed, ResizeHandle, ResizeSize);
        const TPage &page = *shape->Page;
        const TPoint corner = DocToClient({page.PixelBounds.left + doc_->TwipsToPixelsX(r.left),
                                           page.PixelBounds.top + doc_->TwipsToPixelsY(r.top)});
        frames.push_back({corner.x, corner.y, corner.x + doc_->TwipsToPixelsX(r.Width()),
                          corner.y + doc_->TwipsToPixelsY(r.Height())});
    }
    Feedback().ToggleFrames(FeedbackItem::ShapeResize, std::move(frames));
}

// Every selected shape takes its resized rectangle against its own anchor line, as one
// undo step.
void TDocForm::FinishShapeResize()
{
    const TShape *pressed = doc_->Shape(ResizeShape);
    // A drag that never started, or that came back to the original size, must not leave an undo
    // step.
    if (!pressed || ResizeSize.x == kNoResizeSize ||
        (ResizeSize.x == pressed->PlacedRect.Width() &&
         ResizeSize.y == pressed->PlacedRect.Height()))
        return;
    std::vector<ObjectHandle> shapes;
    TShapeTargets targets;
    // The three lists grow together, so entry i of Rects and Frames belongs to entry i of Shapes;
    // a shape without an anchor line is left out of all three.
    for (ObjectHandle handle : doc_->SelectedShapes) {
        const TShape *shape = doc_->Shape(handle);
        TLine *line = shape ? AnchorLineOf(*shape) : nullptr;
        if (!line)
            continue;
        shapes.push_back(handle);
        // The same calculation as for the outlines, so the release gives what was shown. All
        // rectangles are worked out before Perform, while the pressed shape still has the size the
        // factors are based on.
        targets.Rects.push_back(Resized(*shape, *pressed, ResizeHandle, ResizeSize));
        targets.Frames.push_back(MakePlacementFrame(*line->Box, *line));
    }
    Perform(*doc_, TFormatPictureShapesRequest{.Shapes = std::move(shapes),
                                               .Mode = sfmResize,
                                               .Targets = std::move(targets)});
}
