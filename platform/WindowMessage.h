#pragma once
// A message sent to a window by the number the system gave it. Windows receive it as a
// Qt event; the handler writes its answer into result.
#include <QEvent>

#include <cstdint>

namespace platform {

constexpr uint32_t WM_CANCELMODE = 0x001F;
constexpr uint32_t WM_CUT = 0x0300;
constexpr uint32_t WM_COPY = 0x0301;
constexpr uint32_t WM_PASTE = 0x0302;
constexpr uint32_t WM_CLEAR = 0x0303;

class WindowMessageEvent : public QEvent
{
public:
    explicit WindowMessageEvent(uint32_t message, intptr_t wParam = 0, intptr_t lParam = 0);
    static QEvent::Type EventType();

    uint32_t message;
    intptr_t wParam;
    intptr_t lParam;
    intptr_t result = 0;
};

// Delivers a message at once and returns the handler's result (0 when nobody handled it).
intptr_t SendWindowMessage(QObject *window, uint32_t message, intptr_t wParam = 0,
                           intptr_t lParam = 0);

} // namespace platform
