// The ODT reader's keyword table and its readings of lengths, colours and number letters.
#include "wordformats/odt/OdtValues.h"
#include "document/TCharAttrs.h"
#include "foundation/WindowsGlue.h"
#include "wordformats/odt/OdtKeywords.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The search needs the byte order; the reader's vocabulary is exactly these 190 names.
TEST(OdtKeywords, TableIsSortedAndFindsEveryName)
{
    EXPECT_EQ(kOdtKeywords.size(), 190u);
    EXPECT_TRUE(std::is_sorted(kOdtKeywords.begin(), kOdtKeywords.end()));
    // Sorting alone lets equal neighbours pass, so this check is what proves each name appears
    // once and has one index.
    EXPECT_EQ(std::adjacent_find(kOdtKeywords.begin(), kOdtKeywords.end()), kOdtKeywords.end());
    // The loop starts at 1 because 0 is the answer for a name that is not in the table.
    for (size_t i = 1; i < kOdtKeywords.size(); ++i)
        EXPECT_EQ(OdtKeywordIndex(kOdtKeywords[i]), static_cast<int32_t>(i)) << kOdtKeywords[i];
    for (std::string_view outside : {"", "text:P", "text:pp", "a", "zzz", "office:text"})
        EXPECT_EQ(OdtKeywordIndex(outside), 0) << outside;
    EXPECT_EQ(OdtKeywordIndex("always"), 1);
    EXPECT_EQ(OdtKeywordIndex("zxx"), 189);
}

TEST(OdtValues, LengthsInEveryUnit)
{
    // A twip is 1/1440 inch: 1cm is 566.93 and rounds to 567, -0.5cm is -283.46 and gives -283,
    // and a pixel counts 15. Numbers with no unit, a percent sign or an unknown unit come back
    // unscaled; text without a number gives 0, and results stop at 32767 either way.
    const struct
    {
        const char *text;
        int32_t twips;
    } cases[] = {
        {"2.54cm", 1440}, {"1cm", 567},       {"10mm", 567},        {"12pt", 240},
        {"0.5in", 720},   {"1pc", 240},       {"96px", 1440},       {"-0.5cm", -283},
        {"12", 12},       {"150%", 150},      {"3em", 3},           {"normal", 0},
        {"", 0},          {"99999cm", 32767}, {"-99999in", -32767}, {"..5cm", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OdtLengthToTwips(c.text), c.twips) << c.text;
    // OdtLengthToTwips returns a bare 150 for "150%", so only the unit tells a percentage from a
    // length.
    EXPECT_EQ(OdtSplitLength("150%").Unit, kOdtPercent);
    EXPECT_EQ(OdtSplitLength("3em").Unit, kOdtNoUnit);
}

TEST(OdtValues, ColoursAndNumberLetters)
{
    // The hex digits come without a "#"; text that is not a colour, or is empty, gives kAutoColor.
    EXPECT_EQ(OdtColor("00FF00"), static_cast<int32_t>(MakeRGB(0, 255, 0)));
    EXPECT_EQ(OdtColor("FF0000"), static_cast<int32_t>(MakeRGB(255, 0, 0)));
    EXPECT_EQ(OdtColor("ransparent"), kAutoColor);
    EXPECT_EQ(OdtColor(""), kAutoColor);
    const struct
    {
        const char *text;
        int32_t code;
    } letters[] = {{"a", 1}, {"A", 2}, {"i", 3}, {"I", 4}, {"1", 0}, {"", 0}, {"x", 0}};
    for (const auto &c : letters)
        EXPECT_EQ(OdtNumberLetterCode(c.text), c.code) << c.text;
}

} // namespace
