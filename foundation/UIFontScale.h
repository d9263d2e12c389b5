#pragma once
// Pixel sizes of the interface are designed for a 13-pixel user-interface font and grow
// with it.
#include <cstdint>

constexpr int32_t kDesignUiFontHeight = 13;

int32_t GetUIFontHeight();
void SetUIFontHeight(int32_t pixels);

// Unchanged with the 13-pixel font, else pixels × font height / 13 rounded to nearest.
int32_t ScaleByUIFont(int32_t pixels);
