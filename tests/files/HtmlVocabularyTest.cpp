// The HTML vocabulary: colour names both ways and the element numbers of the reader.
#include "files/html/HtmlVocabulary.h"
#include "files/html/HtmlTagList.h"

#include <gtest/gtest.h>

namespace {

// Checks the colour conversions and the numbering of element names, without loading a document.
// Colours are held as 0xBBGGRR, so 0x123456 is written #563412. A name is given only when the
// whole 32-bit value matches: 0x000000 is "black", but 0xFF000000 becomes #000000, with the top
// byte dropped from the digits.
TEST(HtmlVocabularyTest, ColorToHtml)
{
    const std::pair<uint32_t, const char *> cases[] = {
        {0x0000FF, "red"},  {0x123456, "#563412"}, {0xFF000000, "#000000"}, {0x000000, "black"},
        {0xFFFF00, "aqua"}, {0x00FFFF, "yellow"},  {0x0100FF00, "#00ff00"},
    };
    for (const auto &[color, name] : cases)
        EXPECT_EQ(ColorToHtml(color), name) << std::hex << color;
    EXPECT_EQ(ColorToHtmlHex(0x0000FF), "#ff0000");
}

TEST(HtmlVocabularyTest, CssColorNamesAreTheKeywordsSortedByName)
{
    const auto names = CssColorNames();
    ASSERT_EQ(names.size(), 139u);
    // Strictly less rules out duplicate names as well as wrong order.
    for (size_t i = 1; i < names.size(); ++i)
        EXPECT_LT(names[i - 1].Name, names[i].Name);
    EXPECT_EQ(names.front().Name, "aliceblue");
    EXPECT_EQ(names.back().Name, "yellowgreen");
    const std::pair<const char *, uint32_t> telling[] = {
        {"aliceblue", 0xFFF8F0},      {"mediumpurple", 0xDB7093}, {"palevioletred", 0x9370DB},
        {"lightslategray", 0x998877}, {"tan", 0x8CB4D2},          {"cyan", 0xFFFF00},
        {"fuchsia", 0xFF00FF},        {"magenta", 0xFF00FF},
    };
    for (const auto &[name, color] : telling)
        EXPECT_EQ(FindCssColor(name), color) << name;
    // "Red" is missing because the lookup, unlike element numbering, respects case.
    for (const char *missing : {"grey", "darkgrey", "darkgoldenrod", "rebeccapurple", "Red"})
        EXPECT_FALSE(FindCssColor(missing)) << missing;
}

TEST(HtmlVocabularyTest, ElementNumbersIgnoreCaseAndNumberUnknownNamesInTurn)
{
    HtmlTagList tags;
    EXPECT_EQ(tags.ElementNumber("TABLE"), HtmlTag("table"));
    EXPECT_EQ(tags.ElementNumber("table"), 107);
    EXPECT_EQ(tags.ElementNumber("wbr"), 124);
    // Unknown names are numbered on first sight, starting one above "wbr", and a repeat in other
    // case gets its earlier number. A new HtmlTagList starts at 125 again.
    EXPECT_EQ(tags.ElementNumber("custom"), 125);
    EXPECT_EQ(tags.ElementNumber("other"), 126);
    EXPECT_EQ(tags.ElementNumber("CUSTOM"), 125);
    EXPECT_EQ(HtmlTagList().ElementNumber("other"), 125) << "numbers do not carry over reads";
}

} // namespace
