#pragma once
// The unprintable border of the default printer for a paper size and orientation. Asking
// the printer is slow, and the layout asks on every page it clips, so the answers are kept
// for the program's run and forgotten only when the default printer changes.
#include "platform/PixelGeometry.h"

#include <cstdint>

// One remembered answer: a paper in twips, its orientation (0 portrait, 1 landscape) and
// the minimum margins (left, top, right, bottom) in twips.
class TCachedMinMargins
{
public:
    int32_t Width = 0;
    int32_t Height = 0;
    uint8_t Orientation = 0;
    TRect Margins{};
};

// All zero when there is no default printer or it cannot be opened.
TRect GetPrinterMinMargins(int32_t width, int32_t height, uint8_t orientation);
