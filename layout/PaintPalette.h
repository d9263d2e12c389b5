#pragma once
// The colours painting uses. Callers: line, box, page and document painting. The defaults
// read the colour manager's active palette. Optional: the null object is PaintPalette
// itself.
#include "foundation/colors/TColorScheme.h"
#include "platform/ServiceSlot.h"

#include <cstdint>

class PaintPalette
{
public:
    virtual ~PaintPalette() = default;

    virtual uint32_t PaletteColor(TColorSchemeSlot slot) const;
    // A colour meant for white paper, readable on the page background.
    virtual uint32_t AdjustToBackground(uint32_t color) const;
    virtual uint32_t AdjustToColor(uint32_t color, uint32_t background) const;
};

ServiceSlot<PaintPalette> &PaintPaletteSlot();
PaintPalette &GetPaintPalette();
