/*
 * Checks which code page index a character belongs to, and how Mac Roman bytes become Windows-1252
 * bytes. The byte mapping is tested twice: on a few chosen bytes, then on all 256 against the
 * platform's converters by way of Unicode.
 */
#include "foundation/text/CharacterSets.h"

#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <vector>

TEST(CharacterSets, CodePageIndexOfChar)
{
    struct Case
    {
        // Index 0 stands for a character that no listed code page claims.
        int32_t index;
        std::u16string_view chars;
    };
    const Case cases[] = {
        {3, u"A\u00FF\u20AC\u201E\u0110\u0327"},
        {8, u"\u0100\u0173\u0112\u014D"},
        {1, u"\u0102\u0111\u017C\u030C\u0118\u0148"},
        {5, u"\u0303\u011E\u0131"},
        {4, u"\u030D\u0386\u03CE"},
        {2, u"\u0401\u044F\u0491"},
        {6, u"\u05C3\u05D0\u05F4"},
        {7, u"\u0627\u06D2"},
        // Gaps inside the ranges, dashes, Latin letters none of these code pages holds,
        // other scripts and a lone surrogate.
        {0,
         u"\u0387\u03CF\u040D\u0450\u05F5\u063B\u2013\u201F\u0124\u0129\u014E\u4E2D\xD83D\uFFFF"},
    };
    for (const auto &c : cases) {
        for (char16_t ch : c.chars)
            EXPECT_EQ(CodePageIndexOfChar(ch), c.index) << std::hex << int(ch);
    }
}

TEST(CharacterSets, MacRomanCharactersKeepTheirIdentityInWindows1252)
{
    struct Case
    {
        uint8_t mac, ansi;
    };
    const Case cases[] = {
        {'A', 'A'},   {0x80, 0xC4}, // Ä
        {0xD2, 0x93},               // left double quotation mark
        {0xDB, 0x80},               // euro sign
        {0xCA, 0xA0},               // no-break space
        {0xAD, 0xAD},               // not-equal sign: no such character, byte kept
        {0xF0, 0xF0},
    };
    for (const auto &c : cases) {
        uint8_t out = 0;
        MacRomanToAnsi(&c.mac, &out, 1);
        EXPECT_EQ(out, c.ansi) << int(c.mac);
    }
}

TEST(CharacterSets, MacRomanTableAgreesWithTheCodePageConverters)
{
    std::vector<uint8_t> bytes(256);
    for (int b = 0; b < 256; ++b)
        bytes[b] = uint8_t(b);
    std::vector<uint8_t> mapped(256);
    MacRomanToAnsi(bytes.data(), mapped.data(), 256);
    int changed = 0;
    for (int b = 0; b < 256; ++b) {
        auto wide = platform::CodePageToWide(platform::kMacRomanCodePage, std::string(1, char(b)));
        ASSERT_TRUE(wide);
        // Set when Windows-1252 has no such character; the mapping must then return the byte
        // unchanged, as it does for 0xAD.
        bool missing = false;
        auto ansi = platform::WideToCodePage(1252, *wide, '\0', &missing);
        ASSERT_TRUE(ansi && ansi->size() == 1);
        EXPECT_EQ(mapped[b], missing ? b : uint8_t((*ansi)[0])) << b;
        changed += mapped[b] != b;
    }
    EXPECT_EQ(changed, 98); // 75 moved Latin-1 letters and signs, 23 Windows-1252 extras

    // Source and target may be the same buffer. This call comes last because it overwrites the
    // values 0 to 255 that the comparisons above start from.
    MacRomanToAnsi(bytes.data(), bytes.data(), 256); // in place
    EXPECT_EQ(bytes, mapped);
}
