#pragma once
// The spotlight view: everything of the window outside the lit lines turns grey, darker
// by level and optionally blurred along each row.
#include "platform/PixelGeometry.h"

#include <cstdint>

class QImage;

// Spotlight setting bits ("Spotlight" option).
constexpr uint32_t kSpotlightBlur = 0x01;
constexpr uint32_t kSpotlightLevel1 = 0x02;
constexpr uint32_t kSpotlightLevel4 = 0x10;
constexpr uint32_t kSpotlightWholeColumn = 0x20;
constexpr uint32_t kSpotlightFollowCaret = 0x40;

// 4, 3, 2 or 1 by the highest darkness bit set, else 0.
int32_t SpotlightLevel(uint32_t bits);
// Whether the setting changes any pixel (a darkness or the blur bit).
bool SpotlightDarkens(uint32_t bits);
// The bright rectangle grown, centred, to at least minHeight pixels.
TRect GrowToMinimumHeight(TRect bright, int32_t minHeight);
// Greys every pixel of area (clipped to the image) outside bright.
void ApplySpotlight(QImage &image, const TRect &area, const TRect &bright, uint32_t bits);
