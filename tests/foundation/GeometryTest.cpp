/*
 * Checks the integer geometry helpers with small tables of cases. Rectangles are changed in place,
 * so those tests compare the variable after the call; the other helpers only return a value.
 */
#include "foundation/Geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(Geometry, IntersectRectInPlace)
{
    struct Case
    {
        TRect rect, clip, expected;
        bool notEmpty;
    };
    // An empty intersection returns false and leaves an all-zero rectangle, not the crossed edges
    // that taking the larger and smaller sides would give. A rectangle of zero width counts as
    // empty even inside the clip.
    for (Case c : {
             Case{{0, 0, 10, 10}, {5, 5, 20, 20}, {5, 5, 10, 10}, true},
             Case{{2, 3, 4, 5}, {0, 0, 10, 10}, {2, 3, 4, 5}, true},
             Case{{0, 0, 10, 10}, {10, 0, 20, 10}, {}, false}, // right edge is exclusive
             Case{{0, 0, 10, 10}, {20, 20, 30, 30}, {}, false},
             Case{{5, 5, 5, 8}, {0, 0, 10, 10}, {}, false},
         }) {
        TRect rect = c.rect;
        EXPECT_EQ(IntersectRectInPlace(rect, c.clip), c.notEmpty);
        EXPECT_EQ(rect, c.expected);
    }
}

TEST(Geometry, InflateRectBy)
{
    TRect rect{10, 20, 30, 40};
    InflateRectBy(rect, 2);
    EXPECT_EQ(rect, (TRect{8, 18, 32, 42}));
    // The call works on the result of the one before, and a negative amount shrinks: 8 + 5 is 13
    // and 32 - 5 is 27.
    InflateRectBy(rect, -5);
    EXPECT_EQ(rect, (TRect{13, 23, 27, 37}));
}

TEST(Geometry, IsPointNearSegment)
{
    struct Case
    {
        TPoint point, start, end;
        int32_t distance;
        bool near;
    };
    // The limit itself counts as near. Past an end the distance to that end matters: (13, 4) is 3
    // beyond and 4 aside, so 5 away. A negative limit matches nothing, not even a point on the
    // segment.
    for (Case c : {
             Case{{5, 3}, {0, 0}, {10, 0}, 3, true},
             Case{{5, 4}, {0, 0}, {10, 0}, 3, false},
             Case{{13, 4}, {0, 0}, {10, 0}, 5, true},  // beyond the end: distance to the end
             Case{{13, 4}, {0, 0}, {10, 0}, 4, false}, // though 4 from the line
             Case{{-3, 4}, {0, 0}, {10, 0}, 4, false}, // before the start likewise
             Case{{3, 4}, {0, 0}, {0, 0}, 5, true},    // zero-length segment
             Case{{3, 4}, {0, 0}, {0, 0}, 4, false},
             Case{{10, 0}, {0, 0}, {20, 20}, 7, false}, // 7.07 from a diagonal
             Case{{10, 0}, {0, 0}, {20, 20}, 8, true},
             Case{{0, 0}, {0, 0}, {10, 0}, -1, false},
         }) {
        EXPECT_EQ(IsPointNearSegment(c.point, c.start, c.end, c.distance), c.near)
            << c.point.x << "," << c.point.y << " within " << c.distance;
    }
}

TEST(Geometry, PointsEqualAndMulDivPercent)
{
    EXPECT_TRUE(PointsEqual({3, -4}, {3, -4}));
    EXPECT_FALSE(PointsEqual({3, -4}, {-4, 3}));
    // The result is rounded to the nearest integer: -14.4 gives -14, and the half in 7.5 goes up
    // to 8.
    EXPECT_EQ(MulDivPercent(-12, 120), -14);
    EXPECT_EQ(MulDivPercent(15, 50), 8);
}

} // namespace
