/*
 * Checks that VersionToNumber packs a dotted version into one comparable integer, and gives 0 for
 * text that is malformed or too large.
 */
#include "foundation/VersionNumber.h"

#include <gtest/gtest.h>

TEST(VersionNumber, WeightsTheDottedParts)
{
    struct Case
    {
        std::string_view text;
        int32_t number;
    };
    const Case cases[] = {
        {"4.4.3.7", 40403007},  {"4.4", 40400000},       {"5", 50000000},     {"0.0.0.1", 1},
        {"4.4.3.10", 40403010}, {"1.2.3.4.5", 10203009}, {"04.04", 40400000}, {"214.7", 2140700000},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VersionToNumber(c.text), c.number) << c.text;
}

TEST(VersionNumber, MalformedTextGivesZero)
{
    const std::string_view cases[] = {
        "",
        ".",
        "4..4",
        "4.4.",
        ".4",
        "4.x",
        "v4.4",
        " 4.4",
        "4.4 ",
        "-4.4",
        "+4",
        "4.4.3.7 beta",
        "4,4",
        "215",         // passes the 32-bit range once weighted
        "1.99999",     // likewise through a later part
        "99999999999", // does not fit 32 bits at all
    };
    for (auto text : cases)
        EXPECT_EQ(VersionToNumber(text), 0) << text;
}
