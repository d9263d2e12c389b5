/*
 * Wraps a numbered message in a Qt event and hands it to the window synchronously, so the event
 * can live on the stack and its result be read right after.
 */
#include "platform/WindowMessage.h"

#include <QCoreApplication>

namespace platform {

WindowMessageEvent::WindowMessageEvent(uint32_t message, intptr_t wParam, intptr_t lParam)
    : QEvent(EventType()), message(message), wParam(wParam), lParam(lParam)
{
}

QEvent::Type WindowMessageEvent::EventType()
{
    // Registered once, on first use, so all these events share one type.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

intptr_t SendWindowMessage(QObject *window, uint32_t message, intptr_t wParam, intptr_t lParam)
{
    WindowMessageEvent event(message, wParam, lParam);
    QCoreApplication::sendEvent(window, &event);
    return event.result;
}

} // namespace platform
