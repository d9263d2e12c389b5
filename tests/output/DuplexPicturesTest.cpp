// The two-sided dialogs' pictures: the base chosen by the output-tray bits, overlays at
// the bottom-right corner (or the top-left for the tray overlays) without their
// background colour.
#include "output/DuplexPictures.h"

#include <gtest/gtest.h>

namespace {

int CountDifferent(const QImage &a, const QImage &b, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

TEST(DuplexPictures, OverlaysLandInTheirCornersOverTheBase)
{
    const QImage plain = ComposeDuplexPicture(0);
    ASSERT_FALSE(plain.isNull());
    const QRect whole = plain.rect();
    const QRect bottomRight(whole.width() / 2, whole.height() / 2, whole.width() / 2,
                            whole.height() / 2);
    const QRect topLeft(0, 0, whole.width() / 2, whole.height() / 2);
    const QImage front = ComposeDuplexPicture(dpPrintsToTop);
    EXPECT_GT(CountDifferent(plain, front, bottomRight), 0);
    EXPECT_EQ(CountDifferent(plain, front, topLeft), 0);
    // The overlay's background leaves the base as it was at the very corner.
    EXPECT_EQ(front.pixel(whole.right(), whole.bottom()),
              plain.pixel(whole.right(), whole.bottom()));
    const QImage tray = ComposeDuplexPicture(dpOutputTopBlank);
    EXPECT_GT(CountDifferent(plain, tray, topLeft), 0) << "another base and the tray overlay";
    EXPECT_NE(ComposeDuplexPicture(dpStep2BlankUp), ComposeDuplexPicture(dpStep2BlankDown));
    EXPECT_NE(BindingPicture(false), BindingPicture(true));
    EXPECT_FALSE(BindingPicture(true).isNull());
}

} // namespace
