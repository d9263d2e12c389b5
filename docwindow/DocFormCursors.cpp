// The window's cursor table: the system cursors by their numbers; the program's own
// (the mode families, the shape, table and wrap-point pointers) stand in as the nearest
// system shape until their pictures are drawn.
#include "docwindow/HoverCursor.h"
#include "docwindow/TDocForm.h"
#include "forms/ControlCursor.h"

#include <QCursor>

namespace {

constexpr uint8_t kFirstWheelCursor = 30;
constexpr uint8_t kLastWheelCursor = 39;

Qt::CursorShape StandInFor(uint8_t index)
{
    if (index >= kFirstWheelCursor && index <= kLastWheelCursor)
        return Qt::SizeAllCursor;
    switch (index) {
    case crIBeam + 1:
    case crFormatBrushText:
    case crFormatBrushText + 1:
    case crHighlightText:
    case crHighlightText + 1:
    case crFontColorText:
    case crFontColorText + 1:
    case crSpotlightCaret:
        return Qt::IBeamCursor;
    case crEasyHand:
        return Qt::OpenHandCursor;
    case crEasyHandPanning:
        return Qt::ClosedHandCursor;
    case crHorizontalSplit:
        return Qt::SplitVCursor;
    case crVerticalSplit:
        return Qt::SplitHCursor;
    case crMoveTable:
    case crMovePicture:
        return Qt::SizeAllCursor;
    case crDragText:
    case crMoveAnchor:
        return Qt::DragMoveCursor;
    case crDuplicateText:
        return Qt::DragCopyCursor;
    case crMagnifier:
    case crAddWrapPoint:
    case crDeleteWrapPoint:
    case crMoveWrapPoint:
        return Qt::CrossCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

void TDocForm::SetPointer(uint8_t index)
{
    if (!SetControlCursor(*this, index))
        setCursor(StandInFor(index));
}
