/*
 * Fills the palette from a scheme and fetches brushes lazily: SetColor clears the cached pointer,
 * so the next GetBrush asks the shared cache for the new colour.
 */
#include "foundation/colors/TColorPalette.h"

#include "platform/SolidBrushCache.h"

void TPaletteColor::SetColor(uint32_t color)
{
    color_ = color;
    brush_ = nullptr;
}

const QBrush &TPaletteColor::GetBrush()
{
    if (!brush_)
        brush_ = &platform::SharedSolidBrush(color_);
    return *brush_;
}

void TColorPalette::Resolve(const TColorScheme &scheme)
{
    for (int32_t slot = kColorSchemeSlotCount - 1; slot >= 0; --slot)
        colors_[slot].SetColor(ResolveSchemeColor(scheme, TColorSchemeSlot(slot)));
}
