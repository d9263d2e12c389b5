/*
 * Checks the conversion between culture tags such as de-DE and numeric language ids in both
 * directions. The first two tests walk the lookup tables and prove their order and uniqueness; the
 * other two pin single conversions, fallbacks and rejected input.
 */
#include "foundation/languages/LanguageTags.h"

#include <gtest/gtest.h>

#include <set>

// The strict comparison rules out duplicate tags as well as a wrong order. The ids must be unique
// too, or the way back from id to tag would be ambiguous.
TEST(LanguageTags, CultureTableIsSortedAndMapsBothWays)
{
    auto table = CultureTagTable();
    ASSERT_EQ(table.size(), 175u);
    std::set<int32_t> ids;
    for (size_t i = 0; i < table.size(); ++i) {
        if (i > 0) {
            EXPECT_LT(table[i - 1].tag, table[i].tag) << table[i].tag;
        }
        EXPECT_TRUE(ids.insert(table[i].lcid).second) << table[i].tag;
        EXPECT_EQ(LanguageIdFromTag(table[i].tag), table[i].lcid) << table[i].tag;
        EXPECT_EQ(LanguageTagFromId(table[i].lcid), table[i].tag);
    }
}

TEST(LanguageTags, PrimaryTableIsSortedAndGivesTheDefaultSublanguage)
{
    auto table = PrimaryLanguageTable();
    ASSERT_EQ(table.size(), 71u);
    // The second letter is the high byte, so codes sort by it first: "fa" gives 0x6166 and comes
    // before "de" with 0x6564.
    auto key = [](std::string_view code) { return uint8_t(code[1]) << 8 | uint8_t(code[0]); };
    for (size_t i = 0; i < table.size(); ++i) {
        if (i > 0) {
            EXPECT_LT(key(table[i - 1].code), key(table[i].code)) << table[i].code;
        }
        // The region ZZ forces the fallback to the primary language. Adding 1024 sets sublanguage
        // 1, so primary id 0x16 becomes 0x0416.
        std::string tag = std::string(table[i].code) + "-ZZ";
        EXPECT_EQ(LanguageIdFromTag(tag), table[i].primaryId + 1024) << tag;
    }
}

// An exact tag wins, then a two-letter language with an unknown region falls back to its default
// sublanguage, as pt-XX does to 0x0416. Plain decimal text is taken as the id itself up to
// 2147483647; one more gives 0, as does other text that can't be resolved, including a bare "de".
TEST(LanguageTags, IdFromTag)
{
    struct Case
    {
        std::string_view text;
        int32_t lcid;
    };
    const Case cases[] = {
        {"de-DE", 0x0407},
        {"en-CB", 0x2409},
        {"es-ES-ts", 0x040A},
        {"es-ES", 0x0C0A},
        {"az-AZ-Cyrl", 0x082C},
        {"sr-SP-Latn", 0x081A},
        {"ca-AD", 0x0403},
        {"ko-KR", 0x0412},
        {"kok-IN", 0x0457},
        {"la-Latn", 0x0476},
        {"pt-XX", 0x0416},
        {"sh-XX", 0x041A},
        {"ks-IN", 0x0460},
        {"en-gb", 0x0409}, // byte comparison: falls back to en
        {"1033", 1033},
        {"0", 0},
        {"2147483647", 2147483647},
        {"a", 0},
        {"", 0},
        {"de", 0},
        {"-de", 0},
        {"a-b", 0},
        {"xx-YY", 0},
        {"fil-XX", 0}, // no primary fallback with a three-letter language
        {"1033x", 0},
        {"2147483648", 0},
        {"99999999999", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LanguageIdFromTag(c.text), c.lcid) << c.text;
}

// An id without a culture tag comes back as signed decimal text, even the smallest 32-bit value,
// so the result is not empty for an unknown id.
TEST(LanguageTags, TagFromId)
{
    struct Case
    {
        int32_t lcid;
        std::string_view tag;
    };
    const Case cases[] = {
        {0x0407, "de-DE"}, {0x0809, "en-GB"}, {0x0412, "ko-KR"}, {0x0457, "kok-IN"},
        {1024, "1024"},    {0, "0"},          {0x7FFF, "32767"}, {INT32_MIN, "-2147483648"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LanguageTagFromId(c.lcid), c.tag) << c.lcid;
}
