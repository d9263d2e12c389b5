/*
 * Turns Qt mouse events into Windows-style key flags and whole-pixel coordinates for the window's
 * message handlers.
 */
#include "docwindow/MouseKeyState.h"

#include <QMouseEvent>

uint32_t MouseKeyState(const QMouseEvent &event)
{
    uint32_t keys = 0;
    // On a release buttons() no longer holds the released button, so button() is added: letting go
    // of the left button still yields MK_LBUTTON.
    const Qt::MouseButtons buttons = event.buttons() | event.button();
    if (buttons & Qt::LeftButton)
        keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        keys |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        keys |= MK_MBUTTON;
    if (event.modifiers() & Qt::ShiftModifier)
        keys |= MK_SHIFT;
    if (event.modifiers() & Qt::ControlModifier)
        keys |= MK_CONTROL;
    return keys;
}

MouseMessage ToMouseMessage(const QMouseEvent &event)
{
    const QPoint at = event.position().toPoint();
    return {MouseKeyState(event), at.x(), at.y(), event.modifiers().testFlag(Qt::AltModifier)};
}
