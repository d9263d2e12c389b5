/*
 * Lightens colours and bitmaps toward white, swaps colour bytes and rotates bitmaps. The
 * lightening functions share LightenChannelBy; those without a factor argument take the
 * program-wide one from Factor().
 */
#include "foundation/pictures/BitmapRoutines.h"

#include <cstring>

namespace {

constexpr int32_t kDefaultLighteningFactor = 7;
constexpr int32_t kLighteningSteps = 10;

int32_t &Factor()
{
    static int32_t k = kDefaultLighteningFactor;
    return k;
}

uint8_t LightenChannelBy(uint8_t c, int32_t k)
{
    // Integer division rounds the step down: c = 100 with k = 7 gives 100 + 1085 / 10 = 208.
    // Factors 0 to 10 keep the result between c and 255; outside that range the cast can wrap.
    return uint8_t(c + k * (255 - c) / kLighteningSteps);
}

} // namespace

uint32_t SwapRedBlue(uint32_t value)
{
    return (value & 0xFF00FF00u) | (value & 0xFF) << 16 | (value >> 16 & 0xFF);
}

int32_t LighteningFactor()
{
    return Factor();
}

void SetLighteningFactor(int32_t k)
{
    Factor() = k;
}

uint8_t LightenChannel(uint8_t c)
{
    return LightenChannelBy(c, Factor());
}

uint32_t LightenColor(uint32_t color)
{
    return LightenColorBy(color, Factor());
}

uint32_t LightenColorBy(uint32_t color, int32_t k)
{
    uint32_t result = color & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8)
        result |= uint32_t(LightenChannelBy(uint8_t(color >> shift), k)) << shift;
    return result;
}

void LightenBitmap(TBitmap &bitmap, int32_t k)
{
    bitmap.MakeTrueColor();
    // Three bytes per pixel; any padding at the end of the row is left alone.
    const size_t used = size_t(bitmap.Width()) * 3;
    for (int32_t y = 0; y < bitmap.Height(); ++y) {
        uint8_t *row = bitmap.ScanLine(y);
        for (size_t i = 0; i < used; ++i)
            row[i] = LightenChannelBy(row[i], k);
    }
}

void RotateBitmap90(TBitmap &bitmap)
{
    const int32_t width = bitmap.Width();
    TBitmap turned(bitmap.Height(), width, bitmap.PixelFormat());
    turned.Palette() = bitmap.Palette();
    const size_t pixelBytes = size_t(bitmap.BitsPerPixel()) / 8;
    // These formats have whole-byte pixels, so memcpy can move them one at a time. In a bitmap 4
    // pixels wide, (3, 0) moves to (0, 0) and (0, 0) to (0, 3).
    if (bitmap.PixelFormat() == TPixelFormat::Bits8 || bitmap.PixelFormat() == TPixelFormat::Bits24)
        for (int32_t y = 0; y < bitmap.Height(); ++y)
            for (int32_t x = 0; x < width; ++x)
                std::memcpy(turned.ScanLine(width - 1 - x) + size_t(y) * pixelBytes,
                            bitmap.ScanLine(y) + size_t(x) * pixelBytes, pixelBytes);
    bitmap = std::move(turned);
}
