#pragma once
// Colour readability: contrast by the WCAG formulas and the adaptation of colours
// chosen for white paper to another background. Colours are 32-bit values 0x00BBGGRR
// (red in the low byte).
#include <cstdint>

// One 0-255 sRGB channel on the linear scale 0-1.
double SrgbToLinear(int32_t channel);
double RelativeLuminance(uint32_t color);
// From 1 (same luminance) to 21 (black against white).
double ContrastRatio(uint32_t a, uint32_t b);

// The colour when it stands out from the background by a ratio of at least 3,
// otherwise white or black, whichever contrasts better than the colour itself.
uint32_t PickContrastingColor(uint32_t color, uint32_t background);

// Keeps a colour meant for a white page readable on the background; on white the
// colour is returned unchanged.
uint32_t AdaptColorToBackground(uint32_t background, uint32_t color);
