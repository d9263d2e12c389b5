#pragma once
// Points and rectangles in pixels or twips, shared by drawing and layout code.
// A rectangle's right and bottom edges are exclusive: it covers
// left <= x < right and top <= y < bottom.
#include <cstdint>

struct TPoint
{
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const TPoint &, const TPoint &) = default;
};

struct TRect
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    friend bool operator==(const TRect &, const TRect &) = default;
};

namespace platform {

// The drawing layer speaks of device pixels.
using PixelPoint = TPoint;
using PixelRect = TRect;

} // namespace platform
