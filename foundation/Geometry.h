#pragma once
// Geometry helpers on the shared point and rectangle types.
#include "platform/PixelGeometry.h"

#include <cstdint>

// The 16-bit point that message parameters pack into one 32-bit value.
struct TSmallPoint
{
    int16_t x = 0;
    int16_t y = 0;
};

// Grows the rectangle by dx on the left and right and by dy at the top and bottom
// (negative values shrink it).
void InflateRect(TRect &rect, int32_t dx, int32_t dy);
void InflateRectBy(TRect &rect, int32_t amount);

// Clips rect to clip; an empty result becomes the all-zero rectangle and gives false.
bool IntersectRectInPlace(TRect &rect, const TRect &clip);

bool PointsEqual(const TPoint &a, const TPoint &b);

// The rectangle moved by dx and dy.
TRect OffsetRect(const TRect &rect, int32_t dx, int32_t dy);
// Whether the two rectangles share an area (touching edges do not).
bool RectsOverlap(const TRect &a, const TRect &b);

// Whether the point lies within distance of the segment from start to end; the
// projection is clamped to the ends, and a zero-length segment is its start point.
bool IsPointNearSegment(const TPoint &point, const TPoint &start, const TPoint &end,
                        int32_t distance);

// value × percent / 100, rounded as MulDiv rounds.
int32_t MulDivPercent(int32_t value, int32_t percent);
