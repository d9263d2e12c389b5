#pragma once
// Points and rectangles in pixels or twips. A rectangle's right and bottom edges are
// exclusive: it covers left <= x < right and top <= y < bottom.
#include <cstdint>

struct TPoint
{
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const TPoint &, const TPoint &) = default;
};

// The 16-bit point that message parameters pack into one 32-bit value.
struct TSmallPoint
{
    int16_t x = 0;
    int16_t y = 0;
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

// Grows the rectangle by dx on the left and right and by dy at the top and bottom
// (negative values shrink it).
void InflateRect(TRect &rect, int32_t dx, int32_t dy);
void InflateRectBy(TRect &rect, int32_t amount);

// Clips rect to clip; an empty result becomes the all-zero rectangle and gives false.
bool IntersectRectInPlace(TRect &rect, const TRect &clip);

bool PointsEqual(const TPoint &a, const TPoint &b);

// Whether the point lies within distance of the segment from start to end; the
// projection is clamped to the ends, and a zero-length segment is its start point.
bool IsPointNearSegment(const TPoint &point, const TPoint &start, const TPoint &end,
                        int32_t distance);

// value × percent / 100, rounded as MulDiv rounds.
int32_t MulDivPercent(int32_t value, int32_t percent);
