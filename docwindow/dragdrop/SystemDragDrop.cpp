// A document window in the system's drag and drop. As the source: when dragged text
// leaves the window the selection goes out as a system drag; a drop with the move effect
// deletes it here, linked for undo with the operation the drop made when it went into
// another of the program's documents. The drag runs a nested event loop: closing a
// document window meanwhile waits until the drag is over. As the target: what the
// program can paste, clips and files are accepted while the drag-and-drop option is on,
// the drop caret follows the mouse, and the drop pastes, inserts the clip or inserts the
// files. A system drag back onto its own window goes on as the window's own text drag.
#include "document/EditOptions.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionQueries.h"
#include "document/undo/TOperation.h"
#include "document/undo/TOperationHistory.h"
#include "docwindow/DocFormCommands.h"
#include "docwindow/DocFormHost.h"
#include "docwindow/TDocForm.h"
#include "docwindow/THitTestInfo.h"
#include "docwindow/dragdrop/DocFormDragDrop.h"
#include "docwindow/mouse/ClickSelection.h"
#include "docwindow/mouse/MouseKeyState.h"
#include "embedded/CommandIds.h"
#include "foundation/EventSounds.h"
#include "foundation/ProgramEvents.h"
#include "platform/ServiceSlotListing.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>

#include <algorithm>

namespace {

constexpr int32_t kDropEvent = 10020;

ServiceSlot<DocFormDragDrop> slot = ServiceSlot<DocFormDragDrop>::Required("drag and drop");

// The drag this program's windows run: the source window, and the window and operation
// of a drop into one of the program's documents. Windows asked to close meanwhile.
struct OutgoingDrag
{
    bool running = false;
    QPointer<TDocForm> dropWindow;
    uint32_t dropOperation = 0;
    std::vector<QPointer<TDocForm>> closing;
} outgoing;

bool CopyEffect(Qt::KeyboardModifiers keys, Qt::DropActions allowed)
{
    const bool ctrlOnly = (keys & Qt::ControlModifier) && !(keys & Qt::ShiftModifier);
    return ctrlOnly || !(allowed & Qt::MoveAction);
}

uint32_t KeysOf(Qt::KeyboardModifiers keys, Qt::MouseButtons buttons)
{
    return ((buttons & Qt::LeftButton) ? MK_LBUTTON : 0u) |
           ((keys & Qt::ControlModifier) ? MK_CONTROL : 0u) |
           ((keys & Qt::ShiftModifier) ? MK_SHIFT : 0u);
}

} // namespace

ServiceSlot<DocFormDragDrop> &DocFormDragDropSlot()
{
    return slot;
}
QM_LIST_SLOT(DocFormDragDropSlot)

DocFormDragDrop &GetDocFormDragDrop()
{
    return slot.Get();
}

bool SystemDragRunning()
{
    return outgoing.running;
}

void TDocForm::DeferCloseUntilDragEnds()
{
    outgoing.closing.push_back(this);
}

// Dragged text left the window: it goes on as a system drag.
void TDocForm::StartSystemDrag()
{
    if (!DocFormDragDropSlot().Installed() || outgoing.running)
        return;
    StopAutoScroll();
    if (StateFlags & dfsDropCaret)
        ToggleDropCaret(dropCaretImage_, dropCaretAt_);
    StateFlags |= dfsOleDragOwn;
    GetDocFormHost().ShowStatusMessage({});
    DocFormDragDrop &dragDrop = GetDocFormDragDrop();
    const QPointer<TDocForm> self(this);
    outgoing = OutgoingDrag{true, nullptr, 0, {}};
    const Qt::DropAction action = dragDrop.RunDrag(*this, dragDrop.RenderSelection(*doc_));
    OutgoingDrag finished = std::move(outgoing);
    outgoing = OutgoingDrag{};
    if (self && IsLive()) {
        StateFlags &= ~dfsOleDragOwn;
        if (action == Qt::MoveAction)
            DeleteDraggedText(finished.dropWindow, finished.dropOperation);
        WMCancelMode();
    }
    for (const QPointer<TDocForm> &window : finished.closing)
        if (window)
            window->close();
}

// The move's other half: the dragged selection goes as a "Drag & Drop" step, which undo
// takes back together with the drop's step in another document.
void TDocForm::DeleteDraggedText(TDocForm *dropWindow, uint32_t dropOperation)
{
    if (!HasSelection(*doc_) || !DocFormCommandsSlot().Installed())
        return;
    // The drop made its document the active one; the delete is this document's.
    DocFormHost &host = GetDocFormHost();
    host.SetActiveDocument(doc_);
    doc_->History().PendingName = onDragAndDrop;
    {
        // The drop sounds for the whole move.
        const SoundSuppression quiet;
        GetDocFormCommands().ExecuteCommand(kCmdDelete);
    }
    if (dropWindow && dropWindow != this && dropWindow->IsLive())
        host.SetActiveDocument(dropWindow->Doc());
    TOperation *deleted = doc_->History().UndoEntry();
    if (!dropWindow || dropWindow == this || !dropWindow->IsLive() || !deleted)
        return;
    TOperation *dropped = dropWindow->Doc()->History().UndoEntry();
    if (dropped && dropped->Id == dropOperation && deleted->Name == onDragAndDrop) {
        dropped->Name = onDragAndDrop;
        deleted->LinkWith(*dropped);
    }
}

void TDocForm::dragEnterEvent(QDragEnterEvent *event)
{
    AutoScroll.X = AutoScroll.Y = -1;
    event->setDropAction(Qt::IgnoreAction);
    if (!IsLive() || !(GetEditOptions().EditFlags() & kEditFlagDragDrop))
        return event->ignore();
    if (event->source() == this) {
        // The window's own drag came back: its text drag goes on.
        DropTarget = {};
        event->setDropAction(Qt::IgnoreAction);
        return event->accept();
    }
    if (!DocFormDragDropSlot().Installed() ||
        !(event->possibleActions() & (Qt::CopyAction | Qt::MoveAction)) ||
        !GetDocFormDragDrop().ReadOffer(*event->mimeData()).Any())
        return event->ignore();
    GetDocFormHost().ActivateDocumentWindow(*doc_);
    HideCaret();
    StateFlags = (StateFlags | dfsDragDrop | dfsOleDragOver) & ~dfsDragStatusShown;
    DropTarget.DataFromOutside = event->source() == nullptr;
    DropTarget.EffectCopy = CopyEffect(event->modifiers(), event->possibleActions());
    event->setDropAction(DropTarget.EffectCopy ? Qt::CopyAction : Qt::MoveAction);
    event->accept();
}

void TDocForm::dragMoveEvent(QDragMoveEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (event->source() == this) {
        THitTestInfo info;
        HitTest(at.x(), at.y(), 0, info);
        const QPoint screen = mapToGlobal(at);
        MoveTextDrag(KeysOf(event->modifiers(), event->buttons()), {at.x(), at.y()},
                     {screen.x(), screen.y()}, info);
        event->setDropAction(Qt::IgnoreAction);
        return event->accept();
    }
    if (!(StateFlags & dfsOleDragOver))
        return event->ignore();
    DropTarget.EffectCopy = CopyEffect(event->modifiers(), event->possibleActions());
    WMMouseMove(KeysOf(event->modifiers(), event->buttons()), at.x(), at.y());
    event->setDropAction(DropTarget.EffectCopy ? Qt::CopyAction : Qt::MoveAction);
    event->accept();
}

void TDocForm::dragLeaveEvent(QDragLeaveEvent *event)
{
    event->accept();
    if (StateFlags & dfsOleDragOver)
        WMCancelMode();
}

void TDocForm::dropEvent(QDropEvent *event)
{
    if (event->source() == this) {
        // Released over its own window: dropped as the window's own drag, so that the
        // system drag reports nothing for the source to delete.
        const bool copy = (event->modifiers() & Qt::ControlModifier) != 0;
        const uint32_t states = (StateFlags & (dfsDragDrop | dfsDropCaret | dfsDragStatusShown)) |
                                (copy ? dfsDragCopies : 0u);
        const QPoint at = event->position().toPoint();
        THitTestInfo info;
        HitTest(at.x(), at.y(), 0, info);
        WMCancelMode();
        DropDraggedText(states, info);
        event->setDropAction(Qt::IgnoreAction);
        return event->accept();
    }
    if (!(StateFlags & dfsOleDragOver) || !DocFormDragDropSlot().Installed())
        return event->ignore();
    WMCancelMode();
    DocFormDragDrop &dragDrop = GetDocFormDragDrop();
    const DropOffer offer = dragDrop.ReadOffer(*event->mimeData());
    {
        StateFlagScope placing(*doc_, {sfPlacingCaret});
        ClickSelection(*this, *doc_).PlaceCaret(doc_->Caret, false);
    }
    const bool copy = CopyEffect(event->modifiers(), event->possibleActions());
    dragDrop.Drop(*doc_, *event->mimeData(), offer,
                  (event->modifiers() & Qt::ControlModifier) != 0);
    if (outgoing.running && dynamic_cast<TDocForm *>(event->source())) {
        outgoing.dropWindow = this;
        const TOperation *made = doc_->History().UndoEntry();
        outgoing.dropOperation = made ? made->Id : 0;
    }
    FireProgramEvent(kDropEvent);
    event->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
    event->accept();
}
