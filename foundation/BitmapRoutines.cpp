/*
 * Lightens colours and bitmaps by moving each channel towards white in tenths of the distance
 * left, and turns bitmaps by a quarter. The factor is one value shared by the whole program;
 * LightenColorBy takes its own instead, and LightenBitmap replaces the shared one while it runs.
 */
#include "foundation/BitmapRoutines.h"

#include <cstring>

namespace {

constexpr int32_t kDefaultLighteningFactor = 7;
constexpr int32_t kLighteningSteps = 10;

int32_t &Factor()
{
    static int32_t k = kDefaultLighteningFactor;
    return k;
}

} // namespace

// Keeps the top and green bytes: 0x11223344 becomes 0x11443322.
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

// With the factor 7, a channel of 100 becomes 100 + 7 * 155 / 10 = 208. Factors from 0 (unchanged)
// to 10 (white) keep the result within a byte.
uint8_t LightenChannel(uint8_t c)
{
    return uint8_t(c + Factor() * (255 - c) / kLighteningSteps);
}

uint32_t LightenColor(uint32_t color)
{
    return LightenColorBy(color, Factor());
}

uint32_t LightenColorBy(uint32_t color, int32_t k)
{
    uint32_t result = color & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8)
    {
        const uint32_t c = (color >> shift) & 0xFF;
        result |= (c + uint32_t(k) * (255 - c) / kLighteningSteps) << shift;
    }
    return result;
}

void LightenBitmap(TBitmap &bitmap, int32_t k)
{
    bitmap.MakeTrueColor();
    // LightenChannel reads the shared factor, so k is put there for the loop and the former value
    // restored after it.
    const int32_t saved = Factor();
    Factor() = k;
    // Three channel bytes for each pixel; padding at the end of a row is left alone.
    const size_t used = size_t(bitmap.Width()) * 3;
    for (int32_t y = 0; y < bitmap.Height(); ++y) {
        uint8_t *row = bitmap.ScanLine(y);
        for (size_t i = 0; i < used; ++i)
            row[i] = LightenChannel(row[i]);
    }
    Factor() = saved;
}

// Source column x becomes row width - 1 - x and source row y becomes column y, so the last column
// ends up as row 0.
void RotateBitmap90(TBitmap &bitmap)
{
    const int32_t width = bitmap.Width();
    TBitmap turned(bitmap.Height(), width, bitmap.PixelFormat());
    turned.Palette() = bitmap.Palette();
    const size_t pixelBytes = size_t(bitmap.BitsPerPixel()) / 8;
    if (bitmap.PixelFormat() == TPixelFormat::Bits8 || bitmap.PixelFormat() == TPixelFormat::Bits24)
        for (int32_t y = 0; y < bitmap.Height(); ++y)
            for (int32_t x = 0; x < width; ++x)
                std::memcpy(turned.ScanLine(width - 1 - x) + size_t(y) * pixelBytes,
                            bitmap.ScanLine(y) + size_t(x) * pixelBytes, pixelBytes);
    bitmap = std::move(turned);
}
