// Selected text dragged with the left button inside its window: once the mouse has left
// the press by the drag distance a second caret shows where the text would go, and the
// release moves the text there, or copies it when Ctrl was held, as one "Drag & Drop"
// step. A release onto the dragged text itself only removes the selection. Past the
// window's edges the drag becomes a system drag (SystemDragDrop.cpp).
#include "document/EditOptions.h"
#include "document/OperationDispatcher.h"
#include "document/OperationMessages.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/undo/TOperationHistory.h"
#include "document/view/CaretAndView.h"
#include "docwindow/DocFormHost.h"
#include "docwindow/DocFormPainting.h"
#include "docwindow/TDocForm.h"
#include "docwindow/THitTestInfo.h"
#include "docwindow/dragdrop/TextDrop.h"
#include "docwindow/mouse/ClickSelection.h"
#include "docwindow/mouse/HoverCursor.h"
#include "docwindow/mouse/MouseKeyState.h"
#include "docwindow/shapes/ShapeMoveDrag.h"
#include "editing/paste/PasteFragment.h"
#include "embedded/UITextIds.h"
#include "foundation/ProgramEvents.h"

namespace {

// How far past the window's edges the mouse may go before the drag leaves the window.
constexpr int32_t kDragAreaMargin = 2;
constexpr int32_t kDropEvent = 10020;

} // namespace

void TDocForm::MoveTextDrag(uint32_t keys, TPoint client, TPoint screen, const THitTestInfo &info)
{
    // A system drag over the window shows the drop position whatever is selected here.
    const bool systemDrag = (StateFlags & (dfsOleDragOver | dfsOleDragOwn)) != 0;
    if (!systemDrag) {
        if (!(GetEditOptions().EditFlags() & kEditFlagDragDrop) || !HasSelection(*doc_))
            return;
        if (!(StateFlags & dfsDropCaret) && !BeyondDragDistance(DragOrigin, screen))
            return;
    }
    CheckDragAutoScrollAt(client, (keys & MK_CONTROL) != 0);
    const bool inside = client.x >= -kDragAreaMargin && client.y >= -kDragAreaMargin &&
                        client.x < width() + kDragAreaMargin &&
                        client.y < height() + kDragAreaMargin;
    if (!inside) {
        if (!systemDrag)
            StartSystemDrag();
        return;
    }
    ShowDragStatus();
    TTextPos pos = info.CaretPos.Par != kNoHitPosition ? info.CaretPos : doc_->Caret;
    if (!PosEqual(pos, DropPos) || !(StateFlags & dfsDropCaret)) {
        DropPos = pos;
        ShowDropCaret(DropPositionAtWordEdge(*doc_, GetEditOptions().EditFlags(), pos));
    }
    SetPointer((StateFlags & dfsDragCopies) ? crDuplicateText : crDragText);
}

// The caret goes to the drop position with the selection kept, and the drop caret is
// drawn there in place of the one before.
void TDocForm::ShowDropCaret(const TTextPos &pos)
{
    if (StateFlags & dfsDropCaret)
        ToggleDropCaret(dropCaretImage_, dropCaretAt_);
    ClickSelection(*this, *doc_).PlaceCaret(pos, true);
    if (DocFormPaintingSlot().Installed()) {
        DocFormPainting &painting = GetDocFormPainting();
        dropCaretImage_ = painting.UpdateCaretShape(*doc_);
        dropCaretAt_ = DocToClient(painting.ComputeCaretPoint(*doc_));
    }
    ToggleDropCaret(dropCaretImage_, dropCaretAt_);
    GoalX = kNoGoalX;
    PageJumpRect = {};
}

// The release of a text drag inside the window; states are the drag bits the press and
// the moves left, the drop caret among them when the text was really dragged.
void TDocForm::DropDraggedText(uint32_t states, const THitTestInfo &info)
{
    if (!HasSelection(*doc_))
        return;
    const bool move = !(states & dfsDragCopies);
    if (!(states & dfsDropCaret)) {
        if (info.InSelection)
            RemoveRangeUnder(info.CharPos);
        return;
    }
    switch (JudgeTextDrop(*doc_, move)) {
    case TextDropVerdict::Deselect: {
        StateFlagScope keepShapes(*doc_, {sfKeepSelectedShapes});
        DocSelection(*doc_).CollapseSelection(0);
        return;
    }
    case TextDropVerdict::NoteEndRefused:
        return GetOperationMessages().ShowInfoMessage(kTextThisOperationIsNotPossibleWhen625);
    case TextDropVerdict::NotesRefused:
        return GetOperationMessages().ShowInfoMessage(kTextThisOperationIsNotPossibleOnFootnotes);
    case TextDropVerdict::Drop:
        break;
    }
    TCompoundFragment &selection = doc_->Selection();
    selection.Normalize();
    const TPasteFragmentRequest drop{.Source = &selection,
                                     .Start = selection.GetRange(0)->Start,
                                     .End = selection.GetRange(selection.Count() - 1)->End,
                                     .Target = doc_->Caret,
                                     .Flags =
                                         TextDropFlags(*doc_, GetEditOptions().EditFlags(), move)};
    doc_->History().PendingName = onDragAndDrop;
    Perform(*doc_, drop);
    if (states & dfsDragStatusShown)
        FireProgramEvent(kDropEvent);
}

// A Ctrl+click inside the selection that did not drag: the range under the click leaves
// the selection (the whole selection when it is one range).
void TDocForm::RemoveRangeUnder(const TTextPos &pos)
{
    TCompoundFragment &selection = doc_->Selection();
    DocSelection state(*doc_);
    if (selection.Count() <= 1)
        return state.CollapseSelection(0);
    for (int32_t i = 0; i < selection.Count(); ++i) {
        if (IsPosInRange(pos, *selection.GetRange(i))) {
            selection.DeleteRange(i);
            break;
        }
    }
    state.UpdateSelectionState();
    GetCaretAndView().Repaint(*doc_);
}
