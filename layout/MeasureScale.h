#pragma once
// Conversions between twips and measuring units: sixteenths of a screen pixel at 100 %
// zoom (t twips = t x 16 x DPI / 1440), or whole screen pixels at the zoom in effect while
// a line is measured at screen scale.
#include "foundation/LayoutUnits.h"

#include <cstdint>

struct MeasureScale
{
    LayoutScale layout;
    int32_t dpi = 96;

    int32_t FromTwips(int32_t twips) const;
    int32_t ToTwips(int32_t units) const;
    // The font height (negative: character height) for a size in half-points.
    int32_t FontHeight(int32_t halfPoints) const;
};
