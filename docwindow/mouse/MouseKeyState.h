#pragma once
// The key-state word of a mouse message: which buttons and modifier keys are down.
#include <cstdint>

class QMouseEvent;

enum : uint32_t
{
    MK_LBUTTON = 0x0001,
    MK_RBUTTON = 0x0002,
    MK_SHIFT = 0x0004,
    MK_CONTROL = 0x0008,
    MK_MBUTTON = 0x0010,
};

// The buttons held after the event (the pressed one included) and Shift and Ctrl.
uint32_t MouseKeyState(const QMouseEvent &event);
// The same for the buttons and keys held now.
uint32_t MouseKeysNow();

// A Qt mouse event as a mouse message: key state, client point and the Alt key.
struct MouseMessage
{
    uint32_t keys = 0;
    int32_t x = 0;
    int32_t y = 0;
    bool altDown = false;
};
MouseMessage ToMouseMessage(const QMouseEvent &event);
