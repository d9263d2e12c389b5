// A shape move: the press on a selected shape keeps where on the shape it grabbed it;
// each move beyond the drag distance puts the shapes' outlines where they would go and
// finds the line that would anchor the dragged one; the release turns the outlines into
// target rectangles for ocFormatPictureShapes (a new anchor when the paragraph changed).
#include "docwindow/shapes/ShapeMoveDrag.h"

#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/DocSelection.h"
#include "document/shapes/TShape.h"
#include "document/tables/TTableRow.h"
#include "document/tables/TableGeometry.h"
#include "document/tables/TableQueries.h"
#include "docwindow/TDocForm.h"
#include "docwindow/THitTestInfo.h"
#include "docwindow/mouse/HoverCursor.h"
#include "editing/ShapeFormatting.h"
#include "foundation/SystemMetrics.h"
#include "layout/PageArrangement.h"
#include "layout/PageLayoutState.h"
#include "layout/Pagination.h"
#include "layout/TBox.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"
#include "layout/shapes/ShapeFlow.h"
#include "layout/shapes/ShapeViewRects.h"
#include "platform/MulDiv.h"
#include "platform/keyboard/KeyState.h"
#include "platform/keyboard/VirtualKeys.h"

#include <cstdlib>
#include <limits>

namespace {

// A line that could take the anchor, with its top and left in twips from the page's corner, the
// same measure as the shape's position.
struct Candidate
{
    // Null means nothing found yet; Better lets any candidate replace it.
    TLine *line = nullptr;
    int32_t top = 0;
    int32_t left = 0;
};

// Whether a is the better anchor for a shape at topLeft: above it beats below, the nearer
// top beats the farther, then the nearer start on the shape's left.
bool Better(const Candidate &a, const Candidate &b, TPoint topLeft)
{
    if (!b.line)
        return true;
    // A top level with the shape's counts as above. For a shape at 1000 and lines at 400, 900 and
    // 1100, the line at 900 wins; 1100 is taken only when none lies above.
    const bool aAbove = a.top <= topLeft.y, bAbove = b.top <= topLeft.y;
    if (aAbove != bAbove)
        return aAbove;
    if (a.top != b.top)
        return aAbove ? a.top > b.top : a.top < b.top;
    // Reached only for equal tops, as with lines side by side in two columns. For a shape at 3000,
    // a start at 2000 beats one at 3100 though it is farther, because it is not to the right. A
    // full tie returns false, which keeps the line found first.
    const bool aLeft = a.left <= topLeft.x, bLeft = b.left <= topLeft.x;
    if (aLeft != bLeft)
        return aLeft;
    return std::abs(a.left - topLeft.x) < std::abs(b.left - topLeft.x);
}

// Walks the box and its children depth first with a single running best, so no list of lines is
// built.
void GatherLines(TBox &box, uint8_t story, TPoint topLeft, Candidate &best)
{
    if (!box.Lines.empty()) {
        const TPoint origin = TextAreaOrigin(box);
        for (TLine *line : box.Lines) {
            if (!line || !line->Par)
                continue;
            TDoc &doc = *box.Doc;
            const int32_t par = line->Par->GetIndex();
            // The anchor stays in its story, and a paragraph that ends a table row cannot take it.
            if (doc.StoryOfPar(par) != story || IsRowEndPar(doc, par))
                continue;
            // The line's position is relative to its text area; the origin is added so that lines
            // of different boxes can be compared.
            const Candidate candidate{line, origin.y + line->Top, origin.x + line->FlowX};
            if (Better(candidate, best, topLeft))
                best = candidate;
        }
    }
    for (TBox *child : box.Children)
        GatherLines(*child, story, topLeft, best);
}

// Each box gives its two outer edges and the two edges inside its margins. Each is stored twice,
// once for the shape's near side and once less extent for its far side: an edge at 5000 and a
// width of 2000 give 5000 and 3000, since a shape starting at 3000 ends at 5000.
void AddSnapLines(const TBox &box, TPoint origin, int32_t extent, bool vertical,
                  std::vector<int32_t> &lines)
{
    // The page is placed at 0, 0 so that all lines are measured from its corner. Children are
    // offset by the corner of their parent, passed down as origin.
    const TRect own = box.Kind == bkPage ? TRect{0, 0, box.Bounds.Width(), box.Bounds.Height()}
                                         : OffsetRect(box.Bounds, origin.x, origin.y);
    const int32_t first = vertical ? own.top : own.left;
    const int32_t last = vertical ? own.bottom : own.right;
    const int32_t inset = vertical ? box.InnerMargins.top : box.InnerMargins.left;
    const int32_t outset = vertical ? box.InnerMargins.bottom : box.InnerMargins.right;
    for (int32_t edge : {first, last, first + inset, last - outset}) {
        lines.push_back(edge);
        lines.push_back(edge - extent);
    }
    for (const TBox *child : box.Children)
        if (child)
            AddSnapLines(*child, {own.left, own.top}, extent, vertical, lines);
}

} // namespace

// The lines are neither sorted nor freed of duplicates. Pass the shape's width with vertical false
// and its height with vertical true.
std::vector<int32_t> CollectSnapLines(const TBox &page, int32_t extent, bool vertical)
{
    std::vector<int32_t> lines;
    AddSnapLines(page, {0, 0}, extent, vertical, lines);
    return lines;
}

// The ratio comes from converting 1440 twips, one inch, to pixels: if that gives 96, then 48
// pixels are 720 twips.
int32_t PixelsToTwipsX(const TDoc &doc, int32_t pixels)
{
    return platform::MulDiv(pixels, 1440, doc.TwipsToPixelsX(1440));
}

// Reaching the distance along one axis is enough.
bool BeyondDragDistance(TPoint from, TPoint to)
{
    const TSystemMetrics &metrics = SystemMetrics();
    return std::abs(to.x - from.x) >= metrics.dragWidth ||
           std::abs(to.y - from.y) >= metrics.dragHeight;
}

// Null when the page has no line of that story that may hold an anchor, so callers must check.
TLine *NearestAnchorLine(TPage &page, uint8_t story, TPoint topLeft)
{
    Candidate best;
    GatherLines(page, story, topLeft, best);
    return best.line;
}

// Where on the shape the press grabbed it, from the page's corner.
void TDocForm::StartShapeMove(ObjectHandle handle, int32_t x, int32_t y)
{
    const TShape *shape = doc_->Shape(handle);
    if (!shape || !shape->Page)
        return;
    const TPoint point = ClientToDoc({x, y});
    const TRect rect = ShapePageRect(*doc_, *shape);
    DragShape = handle;
    DragShapeMoved = false;
    DragShapePage = shape->Page->Index;
    // In pixels from the shape's corner. MoveShapeDrag subtracts it, so the shape keeps its place
    // under the pointer instead of jumping to it.
    DragShapeGrab = {point.x - shape->Page->PixelBounds.left - rect.left,
                     point.y - shape->Page->PixelBounds.top - rect.top};
    // Starting from the placed position makes the offset zero until the first real move.
    DragShapeTopLeft = {shape->PlacedRect.left, shape->PlacedRect.top};
    DragAnchorPos = {-1, 0, 0, 0};
    const QPoint screen = mapToGlobal(QPoint(x, y));
    // Kept in screen coordinates because MoveShapeDrag measures the drag distance against a screen
    // point.
    DragOrigin = {screen.x(), screen.y()};
    StateFlags = (StateFlags | dfsShapeMove) & ~dfsDragStatusShown;
}

void TDocForm::MoveShapeDrag(TPoint client, TPoint screen)
{
    // The distance only guards the start; once the shape has moved, small steps count, even back
    // at the origin.
    if (!DragShapeMoved && !BeyondDragDistance(DragOrigin, screen))
        return;
    // Scrolling comes before the client point is converted, so the conversion uses the scroll
    // position that results.
    if (DragShapeMoved)
        CheckDragAutoScrollAt(client, false);
    TShape *shape = doc_->Shape(DragShape);
    TPage *page = PageAt(*doc_, DragShapePage);
    if (!shape || !page || !shape->AnchorPar)
        return;
    const TPoint point = ClientToDoc(client);
    const bool alt = platform::IsKeyDown(platform::VK_MENU);
    const TRect &placed = shape->PlacedRect;
    // With the pointer 300 pixels from the page's left and a grab offset of 20, the shape's left
    // is at 280 pixels, or 4200 twips at 96 pixels per inch, before snapping.
    const TPoint topLeft{
        SnapToRulerGrid(PixelsToTwipsX(*doc_, point.x - page->PixelBounds.left - DragShapeGrab.x),
                        kUnsetTableValue, CollectSnapLines(*page, placed.Width(), false), alt),
        SnapToRulerGrid(doc_->PixelsToTwipsY(point.y - page->PixelBounds.top - DragShapeGrab.y),
                        kUnsetTableValue, CollectSnapLines(*page, placed.Height(), true), alt)};
    const uint8_t story = doc_->StoryOfPar(shape->AnchorPar->GetIndex());
    TLine *line = NearestAnchorLine(*page, story, topLeft);
    if (!line)
        return;
    const int32_t par = line->Par->GetIndex();
    // The offset within the paragraph is kept only while the anchor stays in its own paragraph; in
    // another one the anchor goes to the start.
    const TTextPos anchor{par, par == shape->AnchorPar->GetIndex() ? shape->AnchorOffset : 0, 0, 0};
    // With neither position nor anchor changed, the outlines stay as drawn.
    if (DragShapeMoved && topLeft == DragShapeTopLeft && PosEqual(anchor, DragAnchorPos))
        return;
    DragShapeMoved = true;
    DragShapeTopLeft = topLeft;
    DragAnchorPos = anchor;
    DrawShapeMoveFeedback();
    SetPointer(crMovePicture);
}

// The outline of each selected shape on the dragged shape's page, moved with it.
void TDocForm::DrawShapeMoveFeedback()
{
    if (Feedback().IsDrawn(FeedbackItem::ShapeMove))
        Feedback().ToggleFrames(FeedbackItem::ShapeMove, {});
    const TShape *dragged = doc_->Shape(DragShape);
    const TPage *page = PageAt(*doc_, DragShapePage);
    if (!dragged || !page)
        return;
    // One offset, taken from the dragged shape, applies to all outlines, so the shapes keep their
    // distances from each other.
    const int32_t dx = DragShapeTopLeft.x - dragged->PlacedRect.left;
    const int32_t dy = DragShapeTopLeft.y - dragged->PlacedRect.top;
    std::vector<TRect> frames;
    for (ObjectHandle handle : doc_->SelectedShapes) {
        const TShape *shape = doc_->Shape(handle);
        if (!shape || shape->Page != page)
            continue;
        const TRect twips = OffsetRect(shape->PlacedRect, dx, dy);
        const TRect rect{page->PixelBounds.left + doc_->TwipsToPixelsX(twips.left),
                         page->PixelBounds.top + doc_->TwipsToPixelsY(twips.top),
                         page->PixelBounds.left + doc_->TwipsToPixelsX(twips.right),
                         page->PixelBounds.top + doc_->TwipsToPixelsY(twips.bottom)};
        // Only the corner is converted to client coordinates; width and height are already in
        // pixels.
        const TPoint corner = DocToClient({rect.left, rect.top});
        frames.push_back({corner.x, corner.y, corner.x + rect.Width(), corner.y + rect.Height()});
    }
    Feedback().ToggleFrames(FeedbackItem::ShapeMove, std::move(frames));
}

// The selected shapes of the dragged one's page go where the outlines stood, as one
// undo step; to a new paragraph they take their anchor along.
void TDocForm::FinishShapeMove()
{
    TShape *dragged = doc_->Shape(DragShape);
    TPage *page = PageAt(*doc_, DragShapePage);
    if (!DragShapeMoved || !dragged || !page || !dragged->AnchorPar)
        return;
    const int32_t dx = DragShapeTopLeft.x - dragged->PlacedRect.left;
    const int32_t dy = DragShapeTopLeft.y - dragged->PlacedRect.top;
    const bool newAnchor = dragged->AnchorPar->GetIndex() != DragAnchorPos.Par;
    // A shape brought back to its place and paragraph makes no undo step.
    if (dx == 0 && dy == 0 && !newAnchor)
        return;
    MoveSelectedShapes(*dragged, *page, {dx, dy}, newAnchor ? sfmNewAnchor : sfmMove);
}

// ocFormatPictureShapes for the selected shapes on the dragged one's page, each offset by `by`
// (twips), anchored by the line of page nearest DragShapeTopLeft. The caret goes to the dragged
// shape's paragraph first.
void TDocForm::MoveSelectedShapes(const TShape &dragged, TPage &page, TPoint by, uint8_t mode)
{
    const uint8_t story = doc_->StoryOfPar(dragged.AnchorPar->GetIndex());
    // The line is searched again from DragShapeTopLeft, so that field must be set beforehand. The
    // anchor drag stores the mouse position there.
    TLine *line = NearestAnchorLine(page, story, DragShapeTopLeft);
    if (!line || !line->Box)
        return;
    std::vector<ObjectHandle> shapes;
    TShapeTargets targets;
    targets.Anchor = DragAnchorPos;
    const PlacementFrame frame = MakePlacementFrame(*line->Box, *line);
    for (ObjectHandle handle : doc_->SelectedShapes) {
        const TShape *shape = doc_->Shape(handle);
        if (!shape || shape->Page != dragged.Page)
            continue;
        // The three lists grow together: entry i of the handles, rectangles and frames belongs to
        // the same shape. All frames are that of the one anchor line.
        shapes.push_back(handle);
        targets.Rects.push_back(OffsetRect(shape->PlacedRect, by.x, by.y));
        targets.Frames.push_back(frame);
    }
    {
        // The flags cover only the placing of the caret, so that it does not drop the shape
        // selection; the block ends them before the operation runs.
        StateFlagScope keep(*doc_, {sfKeepSelectedShapes, sfPlacingCaret});
        const int32_t par = dragged.AnchorPar->GetIndex();
        DocSelection(*doc_).SetSelection(par, 0, par, 0, 0);
    }
    Perform(*doc_, TFormatPictureShapesRequest{
                       .Shapes = std::move(shapes), .Mode = mode, .Targets = std::move(targets)});
}
