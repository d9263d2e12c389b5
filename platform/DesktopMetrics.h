#pragma once
// The interface sizes the desktop gives, in pixels, for the system metrics read at
// start-up. A value the desktop does not give is 0, and the caller keeps its default.
// Without a QGuiApplication every value is 0.
#include <cstdint>

namespace platform {

struct DesktopMetrics
{
    int32_t dragDistance = 0; // how far the mouse moves before a drag starts
    // Negative character heights, as font sizes are given.
    int32_t textFontHeight = 0;  // the interface font: menus, status bar, messages
    int32_t titleFontHeight = 0; // window captions
};

DesktopMetrics ReadDesktopMetrics();

} // namespace platform
