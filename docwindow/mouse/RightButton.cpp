// The right button in a document window: the Magnifying Glass zooms out with it, a right
// click cancels a left drag, and a press opens the context menu composed from what lies
// under the mouse (Shift+F10 and the menu key open it for the caret). A misspelt word
// under the mouse gets the spelling menu instead.
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/SelectionServices.h"
#include "docwindow/ContextMenuGroups.h"
#include "docwindow/DocFormCommands.h"
#include "docwindow/DocFormPainting.h"
#include "docwindow/SpellingMenu.h"
#include "docwindow/TDocForm.h"
#include "docwindow/THitTestInfo.h"
#include "docwindow/mouse/ClickSelection.h"
#include "docwindow/mouse/MouseKeyState.h"
#include "embedded/CommandIds.h"
#include "foundation/ProgramFlags.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

void TDocForm::WMRButtonDown(uint32_t keys, int32_t x, int32_t y)
{
    if (!IsLive() || IsProgramBusy())
        return;
    const int32_t mode = GetSelectionServices().MouseMode();
    if (mode == kMouseModeMagnifier)
        return MagnifyAt(x, y, keys, false);
    if (mode == kMouseModePickFormat)
        return RunDocFormCommand(kCmdNormalMouseMode);
    WMCancelMode();
    if (mode == kMouseModeEasyHand)
        RunDocFormCommand(kCmdNormalMouseMode);
    setFocus(Qt::MouseFocusReason);
    THitTestInfo info;
    HitTest(x, y, 0, info);
    const uint16_t groups = ContextGroupsAt(info, x, y);
    if (groups == 0)
        return;
    const QPoint screen = mapToGlobal(QPoint(x, y));
    ShowContextMenu({screen.x(), screen.y()}, uint16_t(groups | SelectionContextGroups(*doc_)));
}

// The groups of the menu for what the hit test found, the selection and caret made to
// fit it first; 0 when no menu opens (nothing there, or the spelling menu showed).
uint16_t TDocForm::ContextGroupsAt(const THitTestInfo &info, int32_t x, int32_t y)
{
    if (info.ShapeUnder != kNoHandle && !IsShapeSelected(*doc_, info.ShapeUnder)) {
        doc_->SelectedShapes = {info.ShapeUnder};
        DocSelection(*doc_).CollapseSelection(0);
        update();
        return cgClipboard | cgPicture;
    }
    if (info.CaretPos.Par == kNoHitPosition || doc_->IsParInInactiveLayer(info.CaretPos.Par))
        return 0;
    ContextPos = info.CaretPos;
    uint16_t groups = CollectContextGroups(*doc_, info.CharPos, info.HeadingPar != nullptr);
    if (info.InSelection || info.ShapeUnder != kNoHandle) {
        const bool pictures = !doc_->SelectedShapes.empty() || info.OnObject;
        return groups | (pictures ? cgPicture : cgText);
    }
    if (info.OnObject) {
        const TTextPos &at = info.CharPos;
        DocSelection(*doc_).SetSelection(at.Par, at.Offset, at.Par, at.Offset + 1, 0);
        return groups | cgPicture;
    }
    if (HasSelection(*doc_) || !PosEqual(doc_->Caret, info.CaretPos))
        ClickSelection(*this, *doc_).PlaceCaret(info.CaretPos, false); // only the caret remains
    if (ShowSpellingMenuAt(*this, *doc_, info, x, y))
        return 0;
    return groups | cgText;
}

void TDocForm::ShowContextMenu(TPoint screen, uint16_t groups)
{
    ScheduleShowCaret();
    if (DocFormCommandsSlot().Installed())
        GetDocFormCommands().ShowContextMenu(ComposeContextMenu(groups), screen);
}

// A right click ends a drag the left button began.
void TDocForm::WMRButtonUp()
{
    if (IsLive() && (StateFlags & dfsPressDragStates)) {
        WMCancelMode();
        StateFlags &= ~dfsPressDragStates;
    }
}

void TDocForm::contextMenuEvent(QContextMenuEvent *event)
{
    if (event->reason() != QContextMenuEvent::Keyboard || !IsLive())
        return;
    // The menu of the caret, shown at the caret.
    const TPoint at = DocFormPaintingSlot().Installed()
                          ? DocToClient(GetDocFormPainting().ComputeCaretPoint(*doc_))
                          : TPoint{};
    THitTestInfo info;
    HitTest(at.x, at.y, 0, info);
    ContextPos = doc_->Caret;
    const uint16_t groups =
        CollectContextGroups(*doc_, doc_->Caret, info.HeadingPar != nullptr) |
        (doc_->SelectedShapes.empty() || HasSelection(*doc_) ? cgText : cgPicture) |
        SelectionContextGroups(*doc_);
    const QPoint screen = mapToGlobal(QPoint(at.x, at.y));
    ShowContextMenu({screen.x(), screen.y()}, groups);
}
