// An inline picture resized by a handle: each move draws the frame the picture would
// take and shows its size in percent; the release gives the picture the new scales (5 to
// 1000 percent) as one new-properties step.
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/shapes/TShape.h"
#include "docwindow/DocFormHost.h"
#include "docwindow/TDocForm.h"
#include "docwindow/shapes/ShapeMoveDrag.h"
#include "editing/ShapeFormatting.h"

#include <QString>

namespace {

constexpr int32_t kFullScale = 100;

// A stored scale of 0 or less means unscaled. Reading it as 100 keeps the divisor in LockedAspect
// above zero.
int32_t ScaleOr100(int32_t scale)
{
    return scale > 0 ? scale : kFullScale;
}

// Width to height of the picture as shown; 0 when its aspect ratio is not locked.
double LockedAspect(const TShapeProps &props)
{
    if (props.GetProp(kSpLockAspectRatio) <= 0 || props.NaturalHeight <= 0)
        return 0;
    // The current scales are part of the ratio, so a picture already stretched keeps its stretched
    // form: 3000 by 2000 at 50 and 100 percent gives 0.75, not 1.5.
    return double(props.NaturalWidth) * ScaleOr100(props.ScaleX) /
           (double(props.NaturalHeight) * ScaleOr100(props.ScaleY));
}

} // namespace

// The picture is looked up from its text position at each call, so callers must test for null.
TShape *TDocForm::ResizedPicture() const
{
    return doc_->Shape(doc_->ShapeAtPos(ObjectResize.Pos));
}

// The percentages shown during the drag and the scales set at the release both start from this
// size.
TPoint TDocForm::ResizeFrameTwips() const
{
    return {PixelsToTwipsX(*doc_, ObjectResize.Rect.Width()),
            doc_->PixelsToTwipsY(ObjectResize.Rect.Height())};
}

void TDocForm::DrawObjectResizeFeedback(int32_t x, int32_t y)
{
    const TShape *shape = ResizedPicture();
    if (!shape)
        return;
    // The frame of the previous move is taken away before Rect changes.
    if (Feedback().IsDrawn(FeedbackItem::ResizeFrame))
        Feedback().ToggleFrames(FeedbackItem::ResizeFrame, {});
    TObjectResizeState &resize = ObjectResize;
    const TPoint view = ClientToDoc({x, y});
    // The point is relative to Origin and corrected by the grab offset. Rect is relative to Origin
    // too, which is why Origin is added again for the frame's corner.
    const TPoint point{view.x - resize.Origin.x + resize.GrabX,
                       view.y - resize.Origin.y + resize.GrabY};
    resize.Rect = ResizedObjectRect(resize, point, LockedAspect(shape->Props));
    // FinishPictureResize does nothing without this mark, so a press and release with no move
    // between them leaves the picture alone.
    resize.Started = true;
    const TPoint corner =
        DocToClient({resize.Origin.x + resize.Rect.left, resize.Origin.y + resize.Rect.top});
    Feedback().ToggleFrames(
        FeedbackItem::ResizeFrame,
        {{corner.x, corner.y, corner.x + resize.Rect.Width(), corner.y + resize.Rect.Height()}});
    const TPoint size = ResizeFrameTwips();
    // The product is taken in 64 bits so that a wide frame cannot overflow it. A frame of 1500
    // twips for a natural width of 2000 shows 75; a picture without a natural width shows 0.
    const int32_t width = shape->Props.NaturalWidth > 0
                              ? int32_t(int64_t(size.x) * 100 / shape->Props.NaturalWidth)
                              : 0;
    const int32_t height = shape->Props.NaturalHeight > 0
                               ? int32_t(int64_t(size.y) * 100 / shape->Props.NaturalHeight)
                               : 0;
    GetDocFormHost().ShowStatusMessage(QStringLiteral("Picture size: %1% on width, %2% on height")
                                           .arg(width)
                                           .arg(height)
                                           .toStdU16String());
}

void TDocForm::FinishPictureResize()
{
    const ObjectHandle handle = doc_->ShapeAtPos(ObjectResize.Pos);
    const TShape *shape = doc_->Shape(handle);
    if (!shape || !ObjectResize.Started)
        return;
    TShapeProps props = shape->Props;
    const TPoint scales =
        ObjectScalePercents(ResizeFrameTwips(), {props.NaturalWidth, props.NaturalHeight});
    // Unchanged scales make no undo step. ScaleOr100 lets a stored 0 match a result of 100.
    if (scales.x == ScaleOr100(props.ScaleX) && scales.y == ScaleOr100(props.ScaleY))
        return;
    props.ScaleX = scales.x;
    props.ScaleY = scales.y;
    Perform(*doc_, TFormatPictureShapesRequest{
                       .Shapes = {handle}, .Mode = sfmNewProperties, .Props = {props}});
}
