/*
 * Compares the table of named colours with the CSS keyword list in both directions: each name must
 * have its keyword's value, and each keyword's value must have a name. The list is loaded into a
 * map in the table's byte order, and names are folded to keyword spelling before the lookup. A
 * second test checks the ordering that the binary search relies on and looks up each entry by its
 * value.
 */
#include "foundation/colors/NamedColors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// keyword → 0x00BBGGRR, from the CSS list kept with the test data.
std::map<std::string, uint32_t> ReadCssColors()
{
    std::map<std::string, uint32_t> colors;
    std::ifstream file(QM_TEST_DATA_DIR "/css-color-names.txt");
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line.rfind("# ", 0) == 0)
            continue;
        std::istringstream fields(line);
        std::string name, hex;
        fields >> name >> hex;
        uint32_t rgb = std::stoul(hex.substr(1), nullptr, 16);
        // Swaps the outer bytes and keeps green in place: #FF8000 becomes 0x0080FF.
        colors[name] = (rgb & 0xFF) << 16 | (rgb & 0xFF00) | rgb >> 16;
    }
    return colors;
}

// "Dark Slate Gray" → "darkslategray".
std::string Keyword(const char *name)
{
    std::string keyword;
    for (const char *p = name; *p; ++p)
        if (*p != ' ')
            keyword += char(std::tolower(static_cast<unsigned char>(*p)));
    return keyword;
}

TEST(NamedColors, AgreeWithTheCssColorKeywords)
{
    const std::map<std::string, uint32_t> css = ReadCssColors();
    // The 148 keywords hold nine pairs with equal values (aqua/cyan, fuchsia/magenta and seven
    // gray/grey spellings), which leaves 139 distinct colours for the table.
    ASSERT_EQ(css.size(), 148u);
    auto named = NamedColors();
    ASSERT_EQ(named.size(), 139u);

    for (const TNamedColor &entry : named) {
        auto it = css.find(Keyword(entry.Name));
        ASSERT_NE(it, css.end()) << entry.Name;
        EXPECT_EQ(entry.Color, it->second) << entry.Name;
    }
    // Every keyword, including cyan, fuchsia and the grey spellings, has a name.
    for (const auto &[keyword, color] : css)
        EXPECT_NE(FindColorName(color), nullptr) << keyword;
}

TEST(NamedColors, SortedByValueForBinarySearch)
{
    auto named = NamedColors();
    // The search looks for a neighbour pair that does not rise, so two entries of equal value fail
    // as well as a wrong order.
    EXPECT_TRUE(std::adjacent_find(named.begin(), named.end(),
                                   [](const TNamedColor &a, const TNamedColor &b) {
                                       return a.Color >= b.Color;
                                   }) == named.end());
    for (const TNamedColor &entry : named)
        EXPECT_STREQ(FindColorName(entry.Color), entry.Name);
    EXPECT_EQ(FindColorName(0x010203), nullptr);
    // One past the 24-bit range must find nothing; cutting it to 24 bits would give black.
    EXPECT_EQ(FindColorName(0x1000000), nullptr);
}

} // namespace
