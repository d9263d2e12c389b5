/*
 * Draws dotted marks by flipping pixels in place, each mark through InvertPixel, which also does
 * the clipping. Since a second flip restores a pixel, one call must touch no pixel twice, and
 * erasing needs the same coordinates as drawing.
 */
#include "platform/FocusRect.h"

#include <QImage>

namespace platform {

namespace {

void InvertPixel(QImage &image, int32_t x, int32_t y)
{
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return;
    auto *line = reinterpret_cast<uint32_t *>(image.scanLine(y));
    // The top byte is left alone, so an opaque pixel stays opaque.
    line[x] ^= 0x00FFFFFFu;
}

bool IsDot(int32_t n)
{
    // Offsets 0, 2 and 4 are dots and 5 to 7 a gap; offset 8 starts over.
    const int32_t phase = n & 7;
    return phase == 0 || phase == 2 || phase == 4;
}

} // namespace

void DrawFocusRect(QImage &image, const PixelRect &rect)
{
    if (rect.IsEmpty())
        return;
    // A checkerboard phase taken from the top-left corner, so the dots of the four edges
    // join into one even pattern.
    auto dot = [&](int32_t x, int32_t y) {
        if (((x - rect.left + y - rect.top) & 1) == 0)
            InvertPixel(image, x, y);
    };
    const int32_t right = rect.right - 1;
    const int32_t bottom = rect.bottom - 1;
    for (int32_t x = rect.left; x <= right; ++x) {
        dot(x, rect.top);
        // In a frame one pixel high both edges are the same row, and a second flip would erase it.
        if (bottom != rect.top)
            dot(x, bottom);
    }
    // The corners were done with the rows above, so the sides leave them out.
    for (int32_t y = rect.top + 1; y < bottom; ++y) {
        dot(rect.left, y);
        if (right != rect.left)
            dot(right, y);
    }
}

void InvertDottedVLine(QImage &image, int32_t x, int32_t top, int32_t bottom)
{
    for (int32_t y = top; y < bottom; ++y)
        if (IsDot(y - top))
            InvertPixel(image, x, y);
}

void InvertDottedHLine(QImage &image, int32_t y, int32_t left, int32_t right)
{
    for (int32_t x = left; x < right; ++x)
        if (IsDot(x - left))
            InvertPixel(image, x, y);
}

} // namespace platform
