// Dragging the anchor marker of the selected floating shapes: past the drag distance the
// marker follows the line nearest the mouse in the story of the shapes' anchor, on the
// page under the mouse (the edited header's or footer's page while one is edited); the
// release anchors the shapes there without moving them, as one undo step.
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/shapes/TShape.h"
#include "document/view/CaretAndView.h"
#include "docwindow/TDocForm.h"
#include "docwindow/THitTestInfo.h"
#include "docwindow/mouse/HoverCursor.h"
#include "docwindow/shapes/ShapeMoveDrag.h"
#include "editing/ShapeFormatting.h"
#include "layout/PageLayoutState.h"
#include "layout/Pagination.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"

namespace {

TShape *FirstSelectedShape(TDoc &doc)
{
    return doc.SelectedShapes.empty() ? nullptr : doc.Shape(doc.SelectedShapes.front());
}

} // namespace

void TDocForm::StartAnchorDrag(int32_t x, int32_t y)
{
    const QPoint screen = mapToGlobal(QPoint(x, y));
    DragOrigin = {screen.x(), screen.y()};
    DragAnchorPos = {-1, 0, 0, 0};
    DragShapePage = -1;
    StateFlags |= dfsAnchorDrag;
}

void TDocForm::MoveAnchorDrag(TPoint client, TPoint screen, const THitTestInfo &info)
{
    TShape *shape = FirstSelectedShape(*doc_);
    if (!shape || !shape->AnchorPar)
        return;
    const bool started = DragAnchorPos.Par >= 0;
    if (!started && !BeyondDragDistance(DragOrigin, screen))
        return;
    const int32_t ownPar = shape->AnchorPar->GetIndex();
    if (!started)
        DragAnchorPos = {ownPar, shape->AnchorOffset, 0, 0};
    else
        CheckDragAutoScrollAt(client, false);
    SetPointer(crMoveAnchor);
    const int32_t pageIndex =
        doc_->EditedHeaderFooter != kNoHandle ? doc_->EditedPage : info.CaretPos.Page;
    TPage *page = pageIndex >= 0 ? PageAt(*doc_, pageIndex) : nullptr;
    if (!page)
        return;
    const TPoint point = ClientToDoc(client);
    const TPoint mouse{PixelsToTwipsX(*doc_, point.x - page->PixelBounds.left),
                       doc_->PixelsToTwipsY(point.y - page->PixelBounds.top)};
    TLine *line = NearestAnchorLine(*page, doc_->StoryOfPar(ownPar), mouse);
    if (!line)
        return;
    const int32_t par = line->Par->GetIndex();
    const TTextPos anchor{par, par == ownPar ? shape->AnchorOffset : 0, 0, 0};
    DragShapeTopLeft = mouse;
    if (page->Index == DragShapePage && PosEqual(anchor, DragAnchorPos))
        return;
    DragShapePage = page->Index;
    DragAnchorPos = anchor;
    PageLayoutState &state = LayoutStateOf(*doc_);
    state.AnchorDragPar = par;
    state.AnchorDragPage = page->Index;
    GetCaretAndView().Repaint(*doc_);
}

// The shapes keep their place on the page; only their anchor paragraph changes.
void TDocForm::FinishAnchorDrag()
{
    TShape *shape = FirstSelectedShape(*doc_);
    TPage *page = DragShapePage >= 0 ? PageAt(*doc_, DragShapePage) : nullptr;
    if (!shape || !shape->AnchorPar || !page || DragAnchorPos.Par < 0)
        return;
    if (DragAnchorPos.Par == shape->AnchorPar->GetIndex() &&
        DragAnchorPos.Offset == shape->AnchorOffset)
        return;
    MoveSelectedShapes(*shape, *page, {0, 0}, sfmNewAnchor);
}
