#pragma once
// The 16 highlight colours of RTF and Word documents, numbered 1 to 16. Colours are
// 32-bit values 0x00BBGGRR.
#include <cstdint>

constexpr uint32_t kAutomaticColor = 0xFF000000;
// Passed as the excluded colour when no entry is to be skipped.
constexpr uint32_t kNoExcludedColor = 0x80000000;

// The colour of highlight index 1..16.
uint32_t HighlightColor(int32_t index);

// The index 1..16 of the highlight colour nearest to the colour (sum of the channel
// differences; the first of equal distances wins), 0 for the automatic colour. The
// entry equal to excluded is passed over unless the colour is that entry itself.
int32_t NearestHighlightColor(uint32_t color, uint32_t excluded = kNoExcludedColor);

// Whether the colour is not exactly one of the highlight colours.
bool IsNonHighlightColor(uint32_t color);
