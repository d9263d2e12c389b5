/*
 * Looks up the context's selected font and asks it for the character's width.
 */
#include "foundation/fonts/CharAdvance.h"

#include "platform/fonts/FontHandle.h"

int32_t GetCharAdvance(const platform::DeviceContext &dc, char32_t ch)
{
    const platform::FontHandle *font = dc.SelectedFont();
    return font != nullptr ? font->CharWidth(ch) : 0;
}
