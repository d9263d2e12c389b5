#include "foundation/ScreenUnits.h"

#include "platform/MulDiv.h"

namespace {

int32_t screenDpi = 96;

// numerator / denominator cut toward zero, plus 1 when the remainder exceeds roundAbove.
int64_t DivRoundingUp(int64_t numerator, int64_t denominator, int64_t roundAbove)
{
    return numerator / denominator + (numerator % denominator > roundAbove ? 1 : 0);
}

} // namespace

int32_t ScreenDpi()
{
    return screenDpi;
}

void SetScreenDpi(int32_t dpi)
{
    if (dpi > 0)
        screenDpi = dpi;
}

int32_t PixelsToTwips(int32_t pixels)
{
    return platform::MulDiv(pixels, 1440, screenDpi);
}

int32_t TwipsToPixels(int32_t twips)
{
    return platform::ClampToInt32(DivRoundingUp(int64_t(twips) * screenDpi, 1440, 719));
}

int32_t TwipsToPixelsAtZoom(int32_t twips, int32_t zoomPercent)
{
    return platform::ClampToInt32(
        DivRoundingUp(int64_t(twips) * zoomPercent * screenDpi, 144000, 71999));
}

int32_t HalfPointsToFontHeight(int32_t halfPoints)
{
    return platform::ClampToInt32(-DivRoundingUp(int64_t(halfPoints) * screenDpi, 144, 71));
}
