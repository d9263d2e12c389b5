#pragma once
// Where the selection handles of an inline picture lie, for drawing them and for finding
// the one under the mouse. Handles are numbered 1 top-left, 2 top-middle, 3 top-right,
// 4 middle-left, 5 middle-right, 6 bottom-left, 7 bottom-middle, 8 bottom-right.
#include "platform/PixelGeometry.h"

#include <array>
#include <cstdint>

constexpr int32_t kPictureHandleSize = 8;
constexpr int32_t kPictureFrameWidth = 3; // the bars around a rule or a fitted picture
constexpr int32_t kPictureHandleCount = 8;

// The drawn squares of handles 1..8 (index 0 is handle 1), inside the rectangle.
std::array<platform::PixelRect, kPictureHandleCount>
PictureHandleSquares(const platform::PixelRect &rect);
// The handle whose hit square (twice a handle's size, centred on it) holds the point and
// whose centre is nearest, a later handle winning ties; 0 when none.
int32_t PictureHandleAt(const platform::PixelRect &rect, TPoint point);
