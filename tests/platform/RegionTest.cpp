/*
 * Checks region arithmetic on pixel rectangles, whose right and bottom edges are excluded. Results
 * are compared as lists of rectangles in bands from top to bottom, so the tests fix the way an
 * area is split as well as the area itself.
 */
#include "platform/Region.h"

#include <gtest/gtest.h>

using platform::PixelPoint;
using platform::PixelRect;
using platform::Region;

TEST(Region, SetOperationsKeepBandRectangles)
{
    Region region(PixelRect{0, 0, 10, 10});
    region.Subtract(Region(PixelRect{0, 0, 5, 5}));
    EXPECT_EQ(region.Bounds(), (PixelRect{0, 0, 10, 10}));
    // Without its upper left corner the square splits at y = 5: the upper band keeps x from 5 to
    // 10, the lower one the full width.
    EXPECT_EQ(region.Rects(), (std::vector<PixelRect>{{5, 0, 10, 5}, {0, 5, 10, 10}}));
    EXPECT_FALSE(region.Contains({4, 4}));
    EXPECT_TRUE(region.Contains({5, 4}));
    EXPECT_FALSE(region.Contains({10, 9})); // right edge excluded
    EXPECT_TRUE(region.Intersects({4, 4, 6, 5}));
    EXPECT_FALSE(region.Intersects({0, 0, 5, 5}));
    EXPECT_FALSE(region.Intersects({6, 6, 6, 9})); // empty rectangle

    Region other(PixelRect{8, 8, 20, 20});
    Region both = region;
    both.Intersect(other);
    EXPECT_EQ(both.Rects(), (std::vector<PixelRect>{{8, 8, 10, 10}}));
    // The shared part from 8 to 10 cancels out, leaving x from 10 to 12.
    both.Xor(Region(PixelRect{8, 8, 12, 10}));
    EXPECT_EQ(both.Rects(), (std::vector<PixelRect>{{10, 8, 12, 10}}));
    both.Offset(-10, 2);
    EXPECT_EQ(both.Bounds(), (PixelRect{0, 10, 2, 12}));
    // Putting the corner back must merge both bands into one rectangle again.
    region.Unite(Region(PixelRect{0, 0, 5, 5}));
    EXPECT_EQ(region, Region(PixelRect{0, 0, 10, 10}));
}

TEST(Region, EmptyRegionsAndCopies)
{
    Region empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.Bounds(), PixelRect{});
    EXPECT_TRUE(Region(PixelRect{5, 5, 5, 9}).IsEmpty());
    // A right edge left of the left edge gives an empty region; the edges are not swapped.
    EXPECT_TRUE(Region(PixelRect{5, 5, 2, 9}).IsEmpty());

    Region a(PixelRect{0, 0, 2, 2});
    Region copy = a;
    copy.Offset(5, 5);
    EXPECT_EQ(a.Bounds(), (PixelRect{0, 0, 2, 2})); // the copy is its own
    Region moved = std::move(copy);
    EXPECT_EQ(moved.Bounds(), (PixelRect{5, 5, 7, 7}));
    a = moved;
    EXPECT_EQ(a, moved);
}

TEST(Region, PolygonInsideByFillRule)
{
    // A pentagram: its centre is outside by the even-odd rule, inside by winding.
    const PixelPoint star[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
    // The outline runs twice around the centre, an even number but not zero, and once around the
    // tip at 50,10.
    const Region alternate = Region::FromPolygon(star);
    const Region winding = Region::FromPolygon(star, true);
    EXPECT_FALSE(alternate.Contains({50, 50}));
    EXPECT_TRUE(winding.Contains({50, 50}));
    EXPECT_TRUE(alternate.Contains({50, 10}));
    EXPECT_FALSE(alternate.Contains({5, 80}));
    EXPECT_TRUE(Region::FromPolygon({}).IsEmpty());
}
