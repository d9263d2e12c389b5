/*
 * Cuts one glyph out of the strip, swaps its key-coloured pixels for the background and then
 * scales it. Recolouring comes before scaling, so the key comparison sees the strip's own pixels.
 */
#include "foundation/pictures/SmallGlyphs.h"

#include "platform/MulDiv.h"

namespace {

constexpr int32_t kNarrowGlyphs = 26;
constexpr int32_t kNarrowWidth = 16;
constexpr int32_t kWideWidth = 21;
// Makes the wide glyphs start where the narrow ones stop: 16 × 26 = 416 and 21 × 26 - 130 = 416.
constexpr int32_t kWideOffset = 130;
constexpr int32_t kGlyphHeight = 16;
constexpr int32_t kBaseDpi = 96;

// The argument has red in its low byte while QRgb has it in bits 16-23, so 0x0000FF becomes opaque
// red, 0xFFFF0000.
QRgb ToRgb(uint32_t color)
{
    return qRgb(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF));
}

} // namespace

QImage GetSmallGlyphBitmap(const QImage &strip, int32_t index, uint32_t background, int32_t dpi)
{
    if (index < 0)
        return {};
    const bool narrow = index < kNarrowGlyphs;
    const int32_t x = narrow ? kNarrowWidth * index : kWideWidth * index - kWideOffset;
    const int32_t width = narrow ? kNarrowWidth : kWideWidth;
    if (x + width > strip.width() || kGlyphHeight > strip.height())
        return {};
    QImage glyph = strip.copy(x, 0, width, kGlyphHeight).convertToFormat(QImage::Format_RGB32);
    const QRgb key = ToRgb(kGlyphKeyColor);
    const QRgb fill = ToRgb(background);
    for (int32_t row = 0; row < glyph.height(); ++row) {
        auto *pixels = reinterpret_cast<QRgb *>(glyph.scanLine(row));
        for (int32_t column = 0; column < glyph.width(); ++column)
            if ((pixels[column] & 0xFFFFFF) == (key & 0xFFFFFF))
                pixels[column] = fill;
    }
    // Fast transformation repeats pixels instead of blending them; a dpi of zero or less leaves
    // the 96 DPI size.
    if (dpi != kBaseDpi && dpi > 0)
        glyph = glyph.scaled(platform::MulDiv(width, dpi, kBaseDpi),
                             platform::MulDiv(kGlyphHeight, dpi, kBaseDpi), Qt::IgnoreAspectRatio,
                             Qt::FastTransformation);
    return glyph;
}
