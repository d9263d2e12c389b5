#pragma once
// The desktop's interface sizes, read once at start-up and scaled by the interface
// scale; fixed for the run. Font heights are negative character heights in pixels.
#include <cstdint>

struct TSystemMetrics
{
    int32_t verticalScrollBarWidth = 17;
    int32_t horizontalScrollBarHeight = 17;
    int32_t dragWidth = 4; // how far the mouse moves before a drag starts
    int32_t dragHeight = 4;
    int32_t menuCheckWidth = 15;
    int32_t menuCheckHeight = 15;
    int32_t menuFontHeight = -12;
    int32_t captionFontHeight = -12;
    int32_t statusFontHeight = -12;
    int32_t messageFontHeight = -12;
    int32_t unscaledMessageFontHeight = -12;
    int32_t menuHeight = 19;
    int32_t caretWidth = 2;
};

// Scales the desktop's values: the menu font at most to 120 %, the menu height at most
// to 125 %, everything else fully. A caret width below 1 becomes 2 first; the message
// font height is kept unscaled besides.
void ScaleSystemMetrics(TSystemMetrics &metrics);

const TSystemMetrics &SystemMetrics();
void SetSystemMetrics(const TSystemMetrics &metrics);
