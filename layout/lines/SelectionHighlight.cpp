/*
 * Recolours pixels of a finished image in place. HighlightBaseColor derives a kind's base colour;
 * ApplyHighlight clips the rectangle, asks HighlightCoversPixel about each pixel and passes the
 * covered ones through one PixelMixer. Results are written back, so overlapping rectangles mix a
 * pixel again.
 */
#include "layout/lines/SelectionHighlight.h"

#include <QImage>

#include <algorithm>

namespace {

// One channel of a highlighted pixel p with the base channel s.
int32_t MixChannel(int32_t s, int32_t p, bool dark)
{
    // A white pixel yields the base itself. Black on a light channel of 208 yields 208 - 170 = 38;
    // on a dark channel of 51 it is capped at 255.
    return dark ? std::min(255, s + (255 - p)) : std::max(0, s - (255 - p) * 2 / 3);
}

// Mixes pixels with the base colour, remembering the last pixel since runs of equal
// pixels are the rule.
class PixelMixer
{
public:
    explicit PixelMixer(uint32_t base)
        : r_(int32_t(base & 0xFF)), g_(int32_t(base >> 8 & 0xFF)), b_(int32_t(base >> 16 & 0xFF)),
          dark_(r_ + g_ + b_ < 384)
    {
    }

    QRgb Mix(QRgb pixel)
    {
        if (pixel != lastIn_) {
            lastIn_ = pixel;
            lastOut_ =
                qRgb(MixChannel(r_, qRed(pixel), dark_), MixChannel(g_, qGreen(pixel), dark_),
                     MixChannel(b_, qBlue(pixel), dark_));
        }
        return lastOut_;
    }

private:
    int32_t r_;
    int32_t g_;
    int32_t b_;
    bool dark_;
    // Opaque black is 0xFF000000, so it differs from this start value and gets mixed.
    QRgb lastIn_ = 0;
    QRgb lastOut_ = 0;
};

} // namespace

uint32_t HighlightBaseColor(uint32_t selectionColor, int32_t kind)
{
    if (kind == 0)
        return selectionColor & 0xFFFFFF;
    uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int32_t c = int32_t(selectionColor >> shift & 0xFF);
        // A channel of 120 gives 165, raised to 208; 240 gives 245.
        result |= uint32_t(std::max(208, c + (255 - c) / 3)) << shift;
    }
    return result;
}

bool HighlightCoversPixel(int32_t kind, int32_t q)
{
    switch (kind) {
    case 0:
        return true;
    case 1:
        // The second modulo keeps the stripes regular for negative q: -1 becomes 5, which is
        // uncovered.
        return ((q % 6) + 6) % 6 <= 1;
    default:
        return (q & 1) != 0;
    }
}

void ApplyHighlight(QImage &image, const TRect &rect, int32_t kind, uint32_t base, TPoint scroll)
{
    const int32_t left = std::max(rect.left, 0);
    const int32_t right = std::min(rect.right, image.width());
    const int32_t top = std::max(rect.top, 0);
    const int32_t bottom = std::min(rect.bottom, image.height());
    PixelMixer mixer(base);
    for (int32_t y = top; y < bottom; ++y) {
        // The cast requires an image with 32-bit pixels.
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int32_t x = left; x < right; ++x)
            if (HighlightCoversPixel(kind, x + y + scroll.x + scroll.y))
                row[x] = mixer.Mix(row[x]);
    }
}
