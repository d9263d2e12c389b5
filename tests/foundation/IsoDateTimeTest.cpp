/*
 * Checks dates read from and written as ISO text, held as days since 1899-12-30 with the time as a
 * fraction of a day.
 */
#include "foundation/text/IsoDateTime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// 2024-03-05 (45356 days after 1899-12-30) at 14:07:09.
constexpr double kDay = 45356;
// 50829 seconds, about 0.588 of a day. The divisor is a double, since whole-number division would
// give 0.
constexpr double kTime = (14 * 3600 + 7 * 60 + 9) / 86400.0;

TEST(IsoDateTime, ParsesTheFormsFilesCarry)
{
    // All four must give the same value. The tolerance of 1e-9 days is under a tenth of a
    // millisecond, so the .250 has to be dropped.
    for (const char *text : {"2024-03-05T14:07:09Z", "2024-03-05T14:07:09.250Z", "20240305T140709",
                             "2024-03-05T14:07:09"}) {
        double value = 0;
        ASSERT_TRUE(ParseIsoDateTime(text, value)) << text;
        EXPECT_NEAR(value, kDay + kTime, 1e-9) << text;
    }
}

TEST(IsoDateTime, RefusesOtherForms)
{
    for (const char *text : {"2024-03-05", "", "T", "2024-03-5T14:07:09Z", "2024-03-05T14:07Z",
                             "2024-03-05T14:07:0xZ", "2024-13-05T14:07:09Z", "2024-02-30T14:07:09Z",
                             "2024-03-05T24:00:00Z", "2024-03-05T14:60:00Z", "1899-12-30T00:00:00Z",
                             "+024-03-05T14:07:09Z", "2024-03-05T14:07:09ZZ"}) {
        double value = -1;
        EXPECT_FALSE(ParseIsoDateTime(text, value)) << text;
    }
}

TEST(IsoDateTime, FormatsWithoutTimeZoneConversion)
{
    EXPECT_EQ(FormatIsoDateTime(kDay + kTime), "2024-03-05T14:07:09Z");
    // Less than a thousandth of a second before midnight rounds up and carries into the next day.
    EXPECT_EQ(FormatIsoDateTime(kDay + 86399.9996 / 86400), "2024-03-06T00:00:00Z");
    EXPECT_EQ(FormatIsoDateTime(0), "1899-12-30T00:00:00Z");
    EXPECT_EQ(FormatIsoDateTime(NAN), "1899-12-30T00:00:00Z");
    double value = 0;
    ASSERT_TRUE(ParseIsoDateTime(FormatIsoDateTime(kDay + kTime), value));
    EXPECT_NEAR(value, kDay + kTime, 1e-9);
}

TEST(IsoDateTime, DayIndexOrdersDates)
{
    // Year, month and day are weighted 365, 31 and 1, giving 738858; the time of day plays no
    // part.
    EXPECT_EQ(DateToDayIndex(kDay + kTime), 2024 * 365 + 3 * 31 + 5);
    EXPECT_LT(DateToDayIndex(kDay), DateToDayIndex(kDay + 1));
    EXPECT_LT(DateToDayIndex(kDay + 27), DateToDayIndex(kDay + 28)); // 31 March -> 1 April
}

} // namespace
