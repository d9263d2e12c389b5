/*
 * Tells whether a hot key is barred from assignment, testing the first stroke for navigation keys
 * and the last stroke against a fixed list.
 */
#include "docwindow/hotkeys/THotKeyValue.h"

#include "platform/keyboard/VirtualKeys.h"

#include <algorithm>
#include <array>

using namespace platform;

bool IsReservedHotKey(THotKeyValue value)
{
    const uint8_t shift = HotKeyShift(value);
    const uint8_t key = HotKeyKey(value);
    if (!(shift & kShiftStateAlt) && (key == VK_ESCAPE || (key >= VK_PRIOR && key <= VK_DOWN)))
        return true;
    // Of a chord, just the second stroke is compared: Ctrl+K, F4 is looked up as Ctrl+F4 and so is
    // reserved.
    THotKeyValue single = value;
    if (HotKeySecondKey(value) != 0)
        single = MakeHotKey(shift, HotKeySecondKey(value));
    constexpr std::array<THotKeyValue, 5> kSystemKeys{
        MakeHotKey(kShiftStateAlt, VK_F4), MakeHotKey(kShiftStateAlt, VK_SPACE),
        MakeHotKey(kShiftStateCtrl, VK_F4), MakeHotKey(kShiftStateCtrl, VK_F6),
        MakeHotKey(kShiftStateShift, VK_F10)};
    return std::find(kSystemKeys.begin(), kSystemKeys.end(), single) != kSystemKeys.end();
}
