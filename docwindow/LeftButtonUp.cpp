// The left button released in a document window: the drag states the press began end
// here. Dropping dragged text, link clicks and the table, picture and shape drags are
// not built; a press inside the selection that did not move gives way to the caret.
#include "document/DocSelection.h"
#include "document/TDoc.h"
#include "docwindow/MouseKeyState.h"
#include "docwindow/TDocForm.h"

#include <QMouseEvent>

void TDocForm::mouseReleaseEvent(QMouseEvent *event)
{
    TCommandForm::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const MouseMessage message = ToMouseMessage(*event);
    WMLButtonUp(message.keys, message.x, message.y);
}

void TDocForm::WMLButtonUp(uint32_t, int32_t, int32_t)
{
    if (!IsLive())
        return;
    if (StateFlags & dfsDragMoves) {
        // The press inside the selection did not move: the caret stays where it put it.
        DocSelection(*doc_).CollapseSelection(0);
        StateFlags &= ~dfsDragMoves;
    }
    if (StateFlags & dfsPressDragStates) {
        WMCancelMode();
        StateFlags &= ~dfsPressDragStates;
    }
}
