// The unit factors against the lengths the document formats fix for one inch, so that a
// factor derived from another cannot drift from what files store.
#include "platform/LengthUnits.h"

#include <gtest/gtest.h>

namespace {

TEST(LengthUnitsTest, OneInchInEveryUnit)
{
    struct Case
    {
        const char *unit;
        int64_t perInch;
        int64_t expected;
    };
    const Case cases[] = {
        {"twips", kTwipsPerInch, 1440},
        {"points", kPointsPerInch, 72},
        {"points as twips", int64_t{kPointsPerInch} * kTwipsPerPoint, 1440},
        {"half-points", kHalfPointsPerInch, 144},
        {"eighths of a point", int64_t{kPointsPerInch} * kEighthsPerPoint, 576},
        {"tenths of a point", int64_t{kHalfPointsPerInch} * kTenthsPerHalfPoint, 720},
        {"EMU", kEmuPerInch, 914400},
        {"EMU by points", int64_t{kEmuPerPoint} * kPointsPerInch, 914400},
        {"hundredths of a millimetre", kHundredthsMmPerInch, 2540},
        {"standard pixels as twips", int64_t{kStandardPixelsPerInch} * kTwipsPerStandardPixel,
         1440},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.perInch, c.expected) << c.unit;
    EXPECT_DOUBLE_EQ(kMmPerInch * 100, kHundredthsMmPerInch);
    EXPECT_DOUBLE_EQ(kPointsPerTwip * kTwipsPerPoint, 1.0);
}

} // namespace
