#pragma once
// Twips, pixels and font sizes at the screen's resolution. The resolution is the
// program-wide screen DPI, taken from the screen when the service bitmap is made (tests
// set it themselves); 96 until then.
#include <cstdint>

int32_t ScreenDpi();
void SetScreenDpi(int32_t dpi);

int32_t PixelsToTwips(int32_t pixels);
// Rounded half up for positive values; negative values are cut toward zero.
int32_t TwipsToPixels(int32_t twips);
int32_t TwipsToPixelsAtZoom(int32_t twips, int32_t zoomPercent);
// The negative (character-height) font height of a size in half-points.
int32_t HalfPointsToFontHeight(int32_t halfPoints);
