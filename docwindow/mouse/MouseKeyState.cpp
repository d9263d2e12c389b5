/*
 * Maps Qt's button and modifier flags to the MK_ key word, for an event or for the present moment,
 * through one shared function.
 */
#include "docwindow/mouse/MouseKeyState.h"

#include <QGuiApplication>
#include <QMouseEvent>

namespace {

uint32_t KeysOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    uint32_t keys = 0;
    if (buttons & Qt::LeftButton)
        keys |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        keys |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        keys |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        keys |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        keys |= MK_CONTROL;
    return keys;
}

} // namespace

uint32_t MouseKeyState(const QMouseEvent &event)
{
    // On a release buttons() lacks the released button, so button() adds it: releasing left with
    // Ctrl held gives 0x0001 | 0x0008 = 0x0009.
    return KeysOf(event.buttons() | event.button(), event.modifiers());
}

uint32_t MouseKeysNow()
{
    return KeysOf(QGuiApplication::mouseButtons(), QGuiApplication::queryKeyboardModifiers());
}

MouseMessage ToMouseMessage(const QMouseEvent &event)
{
    const QPoint at = event.position().toPoint();
    return {MouseKeyState(event), at.x(), at.y(), event.modifiers().testFlag(Qt::AltModifier)};
}
