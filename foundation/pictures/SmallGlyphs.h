#pragma once
// Small glyphs cut from the shared glyph strip: glyphs 0-25 are 16 × 16 pixels at
// x = 16 × index, later ones 21 × 16 at x = 21 × index - 130. Pixels of the key colour
// 0x008080 are transparent and take the background colour.
#include <QImage>

#include <cstdint>

constexpr uint32_t kGlyphKeyColor = 0x008080; // 0x00BBGGRR

// The glyph over the background (0x00BBGGRR), scaled from 96 DPI to dpi; a null image
// when the strip does not hold the glyph.
QImage GetSmallGlyphBitmap(const QImage &strip, int32_t index, uint32_t background,
                           int32_t dpi = 96);
