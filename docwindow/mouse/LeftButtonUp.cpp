// The left button released in a document window: a link clicked without moving is
// followed, the drag states the press began end here, a selection dragged in the Format
// Brush, Highlight or Font color mouse mode takes its format, dragged text is dropped,
// moved or resized shapes take their new place, a resized picture its new scales and a
// dragged table its new rows, shapes a new anchor or wrap polygon; a press inside the
// selection that did not move gives way to the caret.
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionServices.h"
#include "document/undo/TOperationHistory.h"
#include "docwindow/DocFormCommands.h"
#include "docwindow/TDocForm.h"
#include "docwindow/THitTestInfo.h"
#include "docwindow/mouse/MouseKeyState.h"
#include "editing/SelectionMatches.h"
#include "embedded/CommandIds.h"

#include <QMouseEvent>

void TDocForm::mouseReleaseEvent(QMouseEvent *event)
{
    TCommandForm::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        return WMRButtonUp();
    if (event->button() == Qt::MiddleButton)
        return WMMButtonUp();
    if (event->button() != Qt::LeftButton)
        return;
    const MouseMessage message = ToMouseMessage(*event);
    WMLButtonUp(message.keys, message.x, message.y);
}

void TDocForm::WMLButtonUp(uint32_t keys, int32_t x, int32_t y)
{
    if (!IsLive())
        return;
    THitTestInfo info;
    HitTest(x, y, 0, info);
    FollowClickedLink(keys, {x, y}, info);
    const uint32_t pressStates =
        StateFlags & (dfsPressDragStates | dfsDropCaret | dfsDragStatusShown);
    if (StateFlags & dfsDragMoves) {
        // The press inside the selection did not move: the caret stays where it put it.
        DocSelection(*doc_).CollapseSelection(0);
        StateFlags &= ~dfsDragMoves;
    }
    if (StateFlags & dfsPressDragStates) {
        WMCancelMode();
        StateFlags &= ~dfsPressDragStates;
    }
    if (pressStates & dfsDragDrop)
        DropDraggedText(pressStates, info);
    if (pressStates & dfsPictureResize)
        FinishPictureResize();
    if (pressStates & dfsTableDrag)
        FinishTableDrag(keys);
    if (pressStates & dfsShapeMove)
        FinishShapeMove();
    if (pressStates & dfsShapeResize)
        FinishShapeResize();
    if (pressStates & dfsAnchorDrag)
        FinishAnchorDrag();
    if (pressStates & dfsWrapPointDrag)
        FinishWrapPointDrag();
    if (pressStates & (dfsDragSelect | dfsBlockSelect))
        ApplyMouseModeToSelection();
    DocSelection(*doc_).SnapAnchorToSelection();
    UpdateSelectionMatches(*doc_);
}

// The mouse modes that format what the mouse selected; highlight and font colour leave
// the caret in place of the selection.
void TDocForm::ApplyMouseModeToSelection()
{
    if (!DocFormCommandsSlot().Installed())
        return;
    DocFormCommands &commands = GetDocFormCommands();
    switch (GetSelectionServices().MouseMode()) {
    case kMouseModeFormatBrush:
        commands.ExecuteCommand(kCmdApplyFormatBrush);
        return;
    case kMouseModeHighlight:
        doc_->History().PendingName = onHighlight;
        commands.ExecuteCommand(kCmdApplyHighlightColor);
        break;
    case kMouseModeFontColor:
        doc_->History().PendingName = onFontColor;
        commands.ExecuteCommand(kCmdApplyFontColor);
        break;
    default:
        return;
    }
    DocSelection(*doc_).CollapseSelection(0);
}
