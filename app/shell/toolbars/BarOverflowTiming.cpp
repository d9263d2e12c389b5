/*
 * Turns successive snapshots of mouse, menus and focus into decisions to open or close a pop-up.
 * Tick keeps two start times, one for the mouse resting inside and one for it staying outside;
 * entering one state clears the other's time, and a decision to open or close clears both. The
 * hint functions stand apart and depend only on the mode passed in.
 */
#include "app/shell/toolbars/BarOverflowTiming.h"

namespace {

constexpr uint32_t kAdvancedModeDelayMs = 500;
constexpr uint32_t kBriefThenAdvancedDelayMs = 3000;

} // namespace

TOverflowAction TOverflowTiming::Tick(const TOverflowTick &t)
{
    if (!t.Usable) {
        Reset();
        return t.PopupOpen ? TOverflowAction::Close : TOverflowAction::None;
    }
    const bool inside = t.InBar || (t.PopupOpen && t.OverPopup) || t.OwnMenuOpen;
    if (!inside) {
        entered_.reset();
        if (!t.PopupOpen || t.CaptureHeld || t.FocusInPopup) {
            left_.reset();
            return TOverflowAction::None;
        }
        if (t.ForeignMenuOpen) {
            Reset();
            return TOverflowAction::Close;
        }
        if (!left_)
            left_ = t.Now;
        // The unsigned difference stays right when the tick counter wraps past 0 between the two
        // times.
        if (t.Now - *left_ > kOverflowCloseDelayMs) {
            Reset();
            return TOverflowAction::Close;
        }
        return TOverflowAction::None;
    }
    left_.reset();
    if (t.PopupOpen || !t.InBarInset) {
        entered_.reset();
        return TOverflowAction::None;
    }
    if (!entered_)
        entered_ = t.Now;
    // A foreign menu, a held capture or a tracking document delays the opening without restarting
    // the wait. Entered at 1000 with ticks 50 apart, 1500 is not yet more than 500 later, so the
    // pop-up opens at 1550.
    if (t.Now - *entered_ > kOverflowOpenDelayMs && !t.ForeignMenuOpen && !t.CaptureHeld &&
        !t.DocumentTracking) {
        Reset();
        return TOverflowAction::Open;
    }
    return TOverflowAction::None;
}

bool ToolbarBriefHintAllowed(uint8_t tooltipMode)
{
    return tooltipMode != 1;
}

bool ToolbarAdvancedHintUsed(uint8_t tooltipMode)
{
    return tooltipMode != 0;
}

uint32_t ToolbarAdvancedHintDelay(uint8_t tooltipMode)
{
    switch (tooltipMode) {
    case 1:
        return kAdvancedModeDelayMs;
    case 2:
        return kBriefThenAdvancedDelayMs;
    default:
        return 0;
    }
}
