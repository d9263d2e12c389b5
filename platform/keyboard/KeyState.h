#pragma once
// Which keys and mouse buttons are held down now. The window system tells the state of
// the modifier keys and the mouse buttons only; every other key reads as up.
#include <cstdint>

namespace platform {

// Whether the key is down: VK_SHIFT, VK_CONTROL, VK_MENU (Alt), VK_RMENU (AltGr) and the
// mouse buttons VK_LBUTTON, VK_RBUTTON and VK_MBUTTON.
bool IsKeyDown(uint8_t virtualKey);

// Whether a lock key is toggled on: VK_CAPITAL only; false where the window system does not
// tell.
bool IsKeyToggled(uint8_t virtualKey);
// Switches Caps Lock off, as pressing and releasing it would (X11 only; elsewhere nothing).
void SwitchCapsLockOff();

// Tests answer the toggle query themselves and see the switch-offs; at most one at a time.
class ScopedKeyToggleOverride
{
public:
    explicit ScopedKeyToggleOverride(bool capsLockOn);
    ~ScopedKeyToggleOverride();
    ScopedKeyToggleOverride(const ScopedKeyToggleOverride &) = delete;
    ScopedKeyToggleOverride &operator=(const ScopedKeyToggleOverride &) = delete;

    bool CapsLockOn;
};

// The shift-state set of GetShiftStateAsync.
enum TAsyncShiftState : uint8_t
{
    assShift = 0x01,
    assCtrl = 0x02,
    assLeftButton = 0x04,
    assRightButton = 0x08,
};

// Shift, Ctrl and the left and right mouse buttons held now; Alt is never part of it.
uint8_t GetShiftStateAsync();

} // namespace platform
