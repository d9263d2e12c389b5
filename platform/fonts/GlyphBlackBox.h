#pragma once
// The black box of a glyph, the smallest rectangle around its ink, as the font draws the
// character at its size; drop caps are sized by it.
#include <cstdint>

namespace platform {

class FontHandle;

// Pixels: how far the box's top lies above the baseline, and its height.
struct GlyphBlackBox
{
    int32_t ascent = 0;
    int32_t height = 0;
};

// The box of the character as FontFor draws it; empty for a blank glyph.
GlyphBlackBox BlackBoxOf(const FontHandle &font, char32_t code);

} // namespace platform
