// The release of a key in a document window.
#include "document/TDoc.h"
#include "docwindow/TDocForm.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "docwindow/keys/FastNavigation.h"
#include "docwindow/keys/TFastNavForm.h"
#include "docwindow/mouse/HoverCursor.h"
#include "foundation/ProgramFlags.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/TickCount.h"
#include "platform/keyboard/VirtualKeys.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QWidget>

using namespace platform;

namespace {

// "Edit" "Flags": no fast navigation by Ctrl taps.
constexpr int32_t kEditFlagNoFastNavigation = 0x100000;

} // namespace

// A release ends the count of repeats that CNKeyDown builds up, then passes down a chain where the
// first taker returns: a postponed Enter, a drag, and last the Ctrl taps.
void TDocForm::WMKeyUp(uint8_t shift, uint8_t key)
{
    if (IsProgramBusy() || !HotKeyManagerExists())
        return;
    KeyRepeatCount = 0;
    ShapeNudgeStart = 0;
    THotKeyManager &manager = GetHotKeyManager();
    if (manager.AltCodeActive || key == VK_MENU)
        WMSysKeyUp(key);
    // Another key's release breaks the run of taps: with Ctrl+C, letting go of C clears the time,
    // whether Ctrl comes up before or after it.
    if (key != VK_CONTROL)
        manager.CtrlTapTime = 0;
    if (!IsLive())
        return;
    if (DeferredEnter) {
        // Cleared before HandleKey runs, so the Enter is handled once even if that leads back
        // here.
        DeferredEnter = false;
        manager.HandleKey(DeferredEnterShift, VK_RETURN);
        return;
    }
    if (key != VK_CONTROL)
        return;
    // Takes back what CtrlKeyDown set, and returns before the release can count as a tap.
    if (StateFlags & dfsDragDrop) {
        StateFlags &= ~dfsDragCopies;
        SetPointer(crDragText);
        ShowDragStatus();
        return;
    }
    const bool counted = doc_->EditedHeaderFooter == kNoHandle &&
                         (shift & (kShiftStateShift | kShiftStateAlt)) == 0 &&
                         (GetOptionsHolder().Edit.Flags & kEditFlagNoFastNavigation) == 0 &&
                         QWidget::mouseGrabber() == nullptr;
    // A release that does not qualify also wipes earlier taps, so those around it cannot add up to
    // three.
    if (!counted) {
        manager.CtrlTapTime = 0;
        return;
    }
    const auto doubleClickTime =
        static_cast<uint32_t>(QGuiApplication::styleHints()->mouseDoubleClickInterval());
    if (CountCtrlTap(manager.CtrlTapTime, manager.CtrlTapCount, TickCount(), doubleClickTime))
        ShowFastNavigation(doc_);
}
