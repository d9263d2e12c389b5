/*
 * Converts lengths and font sizes through one shared screen DPI.
 */
#include "foundation/ScreenUnits.h"

#include "platform/LengthUnits.h"
#include "platform/MulDiv.h"

namespace {

constexpr int64_t kPercent = 100;

int32_t screenDpi = kStandardPixelsPerInch;

// numerator / denominator cut toward zero, plus 1 when the remainder is half the
// denominator or more.
int64_t DivRoundingHalfUp(int64_t numerator, int64_t denominator)
{
    // At 96 DPI, 22 twips give 2112 / 1440, remainder 672, so 1 pixel; 23 give remainder 768, so
    // 2. A negative remainder never reaches the half.
    return numerator / denominator + (numerator % denominator >= denominator / 2 ? 1 : 0);
}

} // namespace

int32_t ScreenDpi()
{
    return screenDpi;
}

void SetScreenDpi(int32_t dpi)
{
    // PixelsToTwips divides by this value, so zero must not get in.
    if (dpi > 0)
        screenDpi = dpi;
}

int32_t PixelsToTwips(int32_t pixels)
{
    return platform::MulDiv(pixels, kTwipsPerInch, screenDpi);
}

int32_t TwipsToPixels(int32_t twips)
{
    return platform::ClampToInt32(DivRoundingHalfUp(int64_t(twips) * screenDpi, kTwipsPerInch));
}

int32_t TwipsToPixelsAtZoom(int32_t twips, int32_t zoomPercent)
{
    return platform::ClampToInt32(
        DivRoundingHalfUp(int64_t(twips) * zoomPercent * screenDpi, kTwipsPerInch * kPercent));
}

int32_t HalfPointsToFontHeight(int32_t halfPoints)
{
    // Negated after rounding, as negative values would be cut: 24 half-points at 96 DPI give -16.
    return platform::ClampToInt32(
        -DivRoundingHalfUp(int64_t(halfPoints) * screenDpi, kHalfPointsPerInch));
}
