/*
 * Answers Windows-style key queries from Qt's modifier and mouse button state. GetShiftStateAsync
 * builds its set by calling IsKeyDown for each part, so the parts are read one after another and
 * not as a single snapshot.
 */
#include "platform/keyboard/KeyState.h"

#include "platform/keyboard/VirtualKeys.h"

#include <QGuiApplication>

namespace platform {

namespace {

bool HasModifier(Qt::KeyboardModifier modifier)
{
    // This asks for the modifiers held at the moment of the call, whereas mouseButtons below
    // reflects the events Qt has processed so far.
    return QGuiApplication::queryKeyboardModifiers().testFlag(modifier);
}

bool HasButton(Qt::MouseButton button)
{
    return QGuiApplication::mouseButtons().testFlag(button);
}

} // namespace

bool IsKeyDown(uint8_t virtualKey)
{
    switch (virtualKey) {
    case VK_SHIFT:
        return HasModifier(Qt::ShiftModifier);
    case VK_CONTROL:
        return HasModifier(Qt::ControlModifier);
    case VK_MENU:
        return HasModifier(Qt::AltModifier);
    case VK_RMENU: // X11 reports AltGr as the group switch modifier
        return HasModifier(Qt::GroupSwitchModifier);
    case VK_LBUTTON:
        return HasButton(Qt::LeftButton);
    case VK_RBUTTON:
        return HasButton(Qt::RightButton);
    case VK_MBUTTON:
        return HasButton(Qt::MiddleButton);
    default:
        return false;
    }
}

uint8_t GetShiftStateAsync()
{
    // Shift held with the left button gives 0x01 | 0x04 = 0x05.
    uint8_t state = 0;
    if (IsKeyDown(VK_SHIFT))
        state |= assShift;
    if (IsKeyDown(VK_CONTROL))
        state |= assCtrl;
    if (IsKeyDown(VK_LBUTTON))
        state |= assLeftButton;
    if (IsKeyDown(VK_RBUTTON))
        state |= assRightButton;
    return state;
}

} // namespace platform
