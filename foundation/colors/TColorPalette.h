#pragma once
// The fifteen scheme colours resolved for painting, each with a solid brush fetched on
// first use from the program's shared brush cache (which owns it).
#include "foundation/colors/TColorScheme.h"

#include <array>
#include <cstdint>

class QBrush;

class TPaletteColor
{
public:
    uint32_t Color() const { return color_; }
    // Forgets the brush of the previous colour.
    void SetColor(uint32_t color);
    const QBrush &GetBrush();

private:
    uint32_t color_ = 0;
    const QBrush *brush_ = nullptr;
};

class TColorPalette
{
public:
    // Copies system colours into the palette, so it must be resolved again when they
    // change.
    void Resolve(const TColorScheme &scheme);
    uint32_t Color(TColorSchemeSlot slot) const { return colors_[slot].Color(); }
    TPaletteColor &operator[](TColorSchemeSlot slot) { return colors_[slot]; }

private:
    std::array<TPaletteColor, kColorSchemeSlotCount> colors_;
};
