#include "docwindow/CascadePlacement.h"

#include <gtest/gtest.h>

namespace {

TEST(CascadePlacement, EachWindowFurtherUntilTheAreaRunsOut)
{
    const TPoint area{800, 600};
    const TPoint minimum{100, 100};
    const int32_t step = 30;
    TPoint offset{90, 90};
    // The only window starts at the top-left whatever the offset was.
    EXPECT_EQ(NextCascadePlacement(offset, true, area, minimum, step), (TRect{6, 6, 788, 588}));
    for (int32_t n = 1; n <= 13; ++n)
        EXPECT_EQ(NextCascadePlacement(offset, false, area, minimum, step),
                  (TRect{6 + 30 * n, 6 + 30 * n, 788, 588}))
            << n;
    // 2 x 100 + 420 passes the height of 600 (the width would allow more): start over.
    EXPECT_EQ(NextCascadePlacement(offset, false, area, minimum, step), (TRect{6, 6, 788, 588}));
    EXPECT_EQ(offset, (TPoint{0, 0}));
}

} // namespace
