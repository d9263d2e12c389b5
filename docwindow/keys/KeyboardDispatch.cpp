// Who gets a key pressed in a document window: the window's own context keys, the hot
// key manager, then the caret keys; keys with Alt go to the hot key manager's system-key
// handlers, which also collect Alt+numpad codes. What no handler takes becomes a
// character (TypedCharacters.cpp).
#include "document/TDoc.h"
#include "document/selection/SelectionServices.h"
#include "docwindow/ClipNameCompletionHook.h"
#include "docwindow/DocFormCommands.h"
#include "docwindow/DocFormHost.h"
#include "docwindow/TDocForm.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "docwindow/keys/KeyClasses.h"
#include "docwindow/keys/ListContextKeys.h"
#include "docwindow/keys/ShapeContextKeys.h"
#include "docwindow/keys/TableContextKeys.h"
#include "docwindow/mouse/HoverCursor.h"
#include "editing/SelectionMatches.h"
#include "editing/TemporaryHighlight.h"
#include "editing/ViewRanges.h"
#include "embedded/CommandIds.h"
#include "foundation/ProgramFlags.h"
#include "platform/keyboard/VirtualKeys.h"

#include <QContextMenuEvent>
#include <QKeyEvent>

using namespace platform;

namespace {

// Esc's commands: back to the normal mouse mode (from Easy Hand, Format Brush, Magnifying
// Glass, Highlight, Font color or Pick format), out of full screen, out of print preview.
constexpr int32_t kFirstSpecialMouseMode = 1;
constexpr int32_t kLastSpecialMouseMode = 6;

bool IsDeadKey(int qtKey)
{
    return qtKey >= Qt::Key_Dead_Grave && qtKey <= Qt::Key_Dead_Longsolidusoverlay;
}

// The spacing form of the common dead keys; others stand for themselves by a mark that
// is only ever compared with 0.
char16_t DeadKeyCharacter(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Dead_Grave:
        return u'`';
    case Qt::Key_Dead_Acute:
        return u'\u00B4';
    case Qt::Key_Dead_Circumflex:
        return u'^';
    case Qt::Key_Dead_Tilde:
        return u'~';
    case Qt::Key_Dead_Diaeresis:
        return u'\u00A8';
    default:
        return u'\u00B7';
    }
}

// Only keys of the keypad can be Alt+numpad code digits: a keypad key that does not type
// a digit means NumLock is off. Other keys count as NumLock on, so that Alt with the
// arrow keys of the main block never claims the next character.
bool NumLockOnFor(const QKeyEvent &event)
{
    if (!(event.modifiers() & Qt::KeypadModifier))
        return true;
    return event.key() >= Qt::Key_0 && event.key() <= Qt::Key_9;
}

} // namespace

bool TDocForm::CNKeyDown(uint8_t shift, uint8_t key)
{
    if (IsProgramBusy())
        return false;
    THotKeyManager &hotKeys = GetHotKeyManager();
    if (GetDocFormHost().IsCustomizingToolbars())
        return key == VK_F1 && hotKeys.HintHelpContext != 0 && hotKeys.HandleKey(shift, key);
    if (!IsLive())
        return false;
    if (!IsModifierKey(key))
        ++KeyRepeatCount;
    ResetFindStart(*doc_);
    if (!IsModifierKey(key))
        EndHighlightRestore(*doc_);
    LastKey = key;
    if (GetClipNameCompletion().KeyDown(*doc_, shift, key) || CompletionKeyDown(shift, key))
        return true;
    if (HandleShapeContextKey(*doc_, shift, key, ShapeNudgeStart) ||
        HandleTableContextKey(*doc_, shift, key) || HandleListContextKey(*doc_, shift, key))
        return true;
    if (key == VK_RETURN && EnterSelectsMatches(*doc_)) {
        SelectAllMatches(*doc_);
        return true;
    }
    if (PendingDeadChar == 0 && hotKeys.HandleKey(shift, key))
        return true;
    // The dead key still waits for its character: Enter would be lost to the composition,
    // so it runs when its key is released.
    if (PendingDeadChar != 0 && key == VK_RETURN) {
        DeferredEnter = true;
        DeferredEnterShift = shift;
        return true;
    }
    const bool used = CaretKeyDown(shift, key);
    if (key != VK_PRIOR && key != VK_NEXT)
        PageJumpRect = {};
    return used;
}

bool TDocForm::WMKeyDown(uint8_t key)
{
    if (key < 32 && !IsModifierKey(key))
        ++KeyRepeatCount;
    if (GetDocFormHost().IsCustomizingToolbars() || !IsLive())
        return false;
    if (key == VK_CONTROL)
        CtrlKeyDown();
    if (key != VK_ESCAPE)
        return false;
    // An Esc that just cancelled a mouse drag through the program-wide hot key ends
    // nothing more.
    if ((StateFlags & dfsEscCancelledDrag) == 0)
        EndModeByEscape();
    StateFlags &= ~dfsEscCancelledDrag;
    ScheduleShowCaret();
    return true;
}

// Ctrl held during a drag of the selected text makes the drop a copy.
void TDocForm::CtrlKeyDown()
{
    if ((StateFlags & dfsDragDrop) == 0 || (StateFlags & dfsDropCaret) == 0)
        return;
    StateFlags |= dfsDragCopies;
    SetPointer(crDuplicateText);
    ShowDragStatus();
}

// Esc ends the editing of a shape's wrap points as Edit Wrap Points does a second time.
void TDocForm::EndWrapPointEditing()
{
    doc_->FocusedShape = kNoHandle;
    update();
}

// Esc ends the innermost mode that is on: a mouse mode or drag, a special mouse mode,
// full screen, print preview.
void TDocForm::EndModeByEscape()
{
    if ((StateFlags & (dfsCaretBlockingModes | dfsDragSelect)) != 0 || RulerDragging()) {
        WMCancelMode();
        return;
    }
    if (doc_->FocusedShape != kNoHandle) {
        EndWrapPointEditing();
        return;
    }
    if (!DocFormCommandsSlot().Installed())
        return;
    DocFormCommands &commands = GetDocFormCommands();
    const int32_t mouseMode = GetSelectionServices().MouseMode();
    if (mouseMode >= kFirstSpecialMouseMode && mouseMode <= kLastSpecialMouseMode)
        commands.ExecuteCommand(kCmdNormalMouseMode);
    else if (GetDocFormHost().IsFullScreen())
        commands.ExecuteCommand(kCmdFullScreen);
    else if (doc_->PrintPreview())
        commands.ExecuteCommand(kCmdPrintPreview);
}

bool TDocForm::WMSysKeyDown(uint8_t shift, uint8_t key, bool numLockOn)
{
    return !IsProgramBusy() && GetHotKeyManager().WMSysKeyDown(shift, key, numLockOn);
}

bool TDocForm::WMSysKeyUp(uint8_t key)
{
    return !IsProgramBusy() && GetHotKeyManager().WMSysKeyUp(key);
}

bool TDocForm::WMSysChar(uint8_t shift, char16_t ch)
{
    return !IsProgramBusy() && GetHotKeyManager().WMSysChar(shift, ch);
}

void TDocForm::keyPressEvent(QKeyEvent *event)
{
    // Shift+F10 opens the caret's context menu, as the menu key does.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint());
        contextMenuEvent(&menu);
        return;
    }
    const KeyStroke stroke = KeyStrokeFromEvent(*event);
    if (IsDeadKey(event->key())) {
        WMDeadChar(DeadKeyCharacter(event->key()));
        return;
    }
    const QString text = event->text();
    if (IsSystemKeyStroke(stroke)) {
        const bool used = WMSysKeyDown(stroke.shift, stroke.key, NumLockOnFor(*event));
        if (!used && !text.isEmpty() && !GetHotKeyManager().NumpadAltKey)
            WMSysChar(stroke.shift, text.at(0).unicode());
        return;
    }
    const bool extend = (stroke.shift & kShiftStateShift) && IsCaretKey(stroke.key);
    StateFlags = extend ? StateFlags | dfsExtendSelection : StateFlags & ~dfsExtendSelection;
    // A key the keyboard model has no code for can only type its text.
    const bool used =
        stroke.key != 0 && (CNKeyDown(stroke.shift, stroke.key) || WMKeyDown(stroke.key));
    StateFlags &= ~dfsExtendSelection;
    if (used)
        return;
    for (QChar unit : text)
        CNChar(unit.unicode());
}

void TDocForm::keyReleaseEvent(QKeyEvent *event)
{
    const KeyStroke stroke = KeyStrokeFromEvent(*event);
    WMKeyUp(stroke.shift, stroke.key);
}
