/*
 * Does arithmetic on points and rectangles, such as growing, clipping and a distance test, and
 * keeps no state between calls.
 */
#include "foundation/Geometry.h"

#include "platform/MulDiv.h"

#include <algorithm>

void InflateRect(TRect &rect, int32_t dx, int32_t dy)
{
    rect.left -= dx;
    rect.right += dx;
    rect.top -= dy;
    rect.bottom += dy;
}

void InflateRectBy(TRect &rect, int32_t amount)
{
    InflateRect(rect, amount, amount);
}

bool IntersectRectInPlace(TRect &rect, const TRect &clip)
{
    // Rectangles that lie apart give crossed edges: 0 to 10 clipped to 20 to 30 yields left 20 and
    // right 10, which counts as empty.
    TRect result{std::max(rect.left, clip.left), std::max(rect.top, clip.top),
                 std::min(rect.right, clip.right), std::min(rect.bottom, clip.bottom)};
    rect = result.IsEmpty() ? TRect{} : result;
    return !result.IsEmpty();
}

bool PointsEqual(const TPoint &a, const TPoint &b)
{
    return a == b;
}

TRect OffsetRect(const TRect &rect, int32_t dx, int32_t dy)
{
    return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

bool RectsOverlap(const TRect &a, const TRect &b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool IsPointNearSegment(const TPoint &point, const TPoint &start, const TPoint &end,
                        int32_t distance)
{
    // Doubles keep the squares of large coordinates exact enough and free of overflow.
    double sx = end.x - double(start.x), sy = end.y - double(start.y);
    double px = point.x - double(start.x), py = point.y - double(start.y);
    double lengthSquared = sx * sx + sy * sy;
    // For the segment (0,0) to (10,0) and the point (13,4), 130 / 100 is clamped to 1, which
    // leaves 3 and 4, so the distance is 5.
    double t = lengthSquared > 0 ? std::clamp((px * sx + py * sy) / lengthSquared, 0.0, 1.0) : 0.0;
    double dx = px - t * sx, dy = py - t * sy;
    // Squares are compared to spare the root; a negative distance needs its own test because
    // squaring would hide the sign.
    return distance >= 0 && dx * dx + dy * dy <= double(distance) * distance;
}

int32_t MulDivPercent(int32_t value, int32_t percent)
{
    return platform::MulDiv(value, percent, 100);
}
