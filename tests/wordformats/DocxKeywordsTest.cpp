// The keyword tables: sorted by byte value for their binary search, every entry found at
// its own number, and names outside them unknown.
#include "wordformats/docx/DocxKeywords.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Checks that the two keyword tables and their lookups agree in both directions: the names from
// entry 1 on must come back as their own index, and strings that are no entry must give deUnknown
// or dvUnknown.
TEST(DocxKeywordsTest, TablesAreSortedAndFindEveryEntry)
{
    const std::span<const std::string_view> elements = DocxElementNames();
    const std::span<const std::string_view> values = DocxValueNames();
    // The sizes count entry 0, which the order checks and lookups below leave out.
    ASSERT_EQ(elements.size(), 107u);
    ASSERT_EQ(values.size(), 52u);
    EXPECT_TRUE(std::is_sorted(elements.begin() + 1, elements.end()));
    // is_sorted lets equal neighbours pass, so duplicates need a search of their own.
    EXPECT_TRUE(std::adjacent_find(elements.begin() + 1, elements.end()) == elements.end());
    EXPECT_TRUE(std::is_sorted(values.begin() + 1, values.end()));
    EXPECT_TRUE(std::adjacent_find(values.begin() + 1, values.end()) == values.end());
    // Elements are looked up with the "w:" prefix that the table leaves out, values as they stand.
    for (size_t i = 1; i < elements.size(); ++i)
        EXPECT_EQ(DocxElementIndex("w:" + std::string(elements[i])), static_cast<int32_t>(i))
            << elements[i];
    for (size_t i = 1; i < values.size(); ++i)
        EXPECT_EQ(DocxValueIndex(values[i]), static_cast<int32_t>(i)) << values[i];
}

TEST(DocxKeywordsTest, NamesOutsideTheTables)
{
    // Both lookups get the same string, so "bestFit" is a value but no element, and a change of
    // case makes either unknown.
    const struct
    {
        std::string_view name;
        int32_t element;
        int32_t value;
    } cases[] = {
        {"w:pBdr", dePBdr, dvUnknown},     {"w:lvlPicBulletId", deLvlPicBulletId, dvUnknown},
        {"w:", deUnknown, dvUnknown},      {"p", deUnknown, dvUnknown},
        {"a:p", deUnknown, dvUnknown},     {"w:P", deUnknown, dvUnknown},
        {"bestFit", deUnknown, dvBestFit}, {"BestFit", deUnknown, dvUnknown},
        {"", deUnknown, dvUnknown},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name));
        EXPECT_EQ(DocxElementIndex(c.name), c.element);
        EXPECT_EQ(DocxValueIndex(c.name), c.value);
    }
}

} // namespace
