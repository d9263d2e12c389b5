/*
 * Reads and clears Caps Lock through the XKB extension on the X connection Qt already holds. Both
 * operations first look for a test override, then for an X11 connection, then for XKB support;
 * where one of the last two is lacking, the query answers false and the switch does nothing.
 */
#include "platform/keyboard/KeyState.h"

#include "platform/keyboard/VirtualKeys.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
// The XKB header names a field "explicit", a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <memory>

namespace platform {

namespace {

// Not owned; while it is set, no request reaches the X server.
ScopedKeyToggleOverride *keyToggleOverride = nullptr;

// The program's own X connection; none on other window systems and offscreen.
xcb_connection_t *X11Connection()
{
    // The application object may not exist yet, and Qt returns null for this interface on other
    // platforms.
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// Asked once: the program has a single X connection, and the answer does not change.
bool UseXkb(xcb_connection_t *connection)
{
    static const bool supported = [connection] {
        // The server expects this request before other XKB requests on a connection. xcb replies
        // are allocated with malloc, hence free as the deleter.
        std::unique_ptr<xcb_xkb_use_extension_reply_t, decltype(&free)> reply(
            xcb_xkb_use_extension_reply(connection, xcb_xkb_use_extension(connection, 1, 0),
                                        nullptr),
            &free);
        return reply && reply->supported;
    }();
    return supported;
}

} // namespace

bool IsKeyToggled(uint8_t virtualKey)
{
    if (virtualKey != VK_CAPITAL)
        return false;
    if (keyToggleOverride)
        return keyToggleOverride->CapsLockOn;
    xcb_connection_t *connection = X11Connection();
    if (connection == nullptr || !UseXkb(connection))
        return false;
    std::unique_ptr<xcb_xkb_get_state_reply_t, decltype(&free)> state(
        xcb_xkb_get_state_reply(connection, xcb_xkb_get_state(connection, XCB_XKB_ID_USE_CORE_KBD),
                                nullptr),
        &free);
    // Locked modifiers are tested rather than the effective ones, so a Caps Lock key merely held
    // down does not count as toggled on.
    return state && (state->lockedMods & XCB_MOD_MASK_LOCK) != 0;
}

void SwitchCapsLockOff()
{
    if (keyToggleOverride) {
        keyToggleOverride->CapsLockOn = false;
        return;
    }
    xcb_connection_t *connection = X11Connection();
    if (connection == nullptr || !UseXkb(connection))
        return;
    // The mask selects the Lock modifier alone and the following 0 clears it; other locks, such as
    // Num Lock, and the layout group stay as they are.
    xcb_xkb_latch_lock_state(connection, XCB_XKB_ID_USE_CORE_KBD, XCB_MOD_MASK_LOCK, 0, 0, 0, 0, 0,
                             0);
    // xcb buffers requests, and as no reply is awaited here, the change could otherwise sit
    // unsent.
    xcb_flush(connection);
}

ScopedKeyToggleOverride::ScopedKeyToggleOverride(bool capsLockOn) : CapsLockOn(capsLockOn)
{
    keyToggleOverride = this;
}

ScopedKeyToggleOverride::~ScopedKeyToggleOverride()
{
    keyToggleOverride = nullptr;
}

} // namespace platform
