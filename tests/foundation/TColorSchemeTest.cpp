/*
 * Checks the hexadecimal form of a colour scheme, the built-in schemes and the defaults that
 * replace unset slots. A scheme is written as eight hex digits per slot in slot order, and the
 * built-in texts must survive reading and writing back unchanged. ResolveSchemeColor gives the
 * colour to paint with: the slot's own, or a default where it is unset.
 */
#include "foundation/colors/TColorScheme.h"
#include "foundation/colors/BuiltInColorSchemes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TColorScheme SchemeWith(std::initializer_list<std::pair<int32_t, int32_t>> slots)
{
    TColorScheme scheme;
    for (auto [slot, color] : slots)
        scheme.Slots[slot] = color;
    return scheme;
}

TColorScheme Filled(int32_t color)
{
    TColorScheme scheme;
    scheme.Slots.fill(color);
    return scheme;
}

std::string Repeat(const char *text, int32_t times)
{
    std::string result;
    for (int32_t i = 0; i < times; ++i)
        result += text;
    return result;
}

TEST(TColorScheme, ToHex)
{
    struct Case
    {
        const char *what;
        TColorScheme scheme;
        std::string hex;
    };
    // Unset slots before the last set one are written as FFFFFFFF to hold the positions; those
    // after it are left out, so a wholly unset scheme is an empty string.
    const Case cases[] = {
        {"all unset", TColorScheme(), ""},
        {"slots 0-2", SchemeWith({{0, 0x000000}, {1, 0xabcdef}, {2, 0x123456}}),
         "0000000000ABCDEF00123456"},
        {"unset slot inside", SchemeWith({{1, 0xFF}}), "FFFFFFFF000000FF"},
        {"slot 14 only", SchemeWith({{14, 0x202020}}), Repeat("FFFFFFFF", 14) + "00202020"},
        {"all set", Filled(0xFFFFFF), Repeat("00FFFFFF", kColorSchemeSlotCount)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SchemeToHex(c.scheme), c.hex) << c.what;
}

TEST(TColorScheme, FromHex)
{
    struct Case
    {
        const char *what;
        std::string hex;
        TColorScheme scheme;
    };
    // A group that is not eight hex digits leaves its own slot unset and reading goes on with the
    // next. The 20 characters are two whole groups and a half one, which is dropped. Sixteen
    // groups are one more than there are slots, and the last is ignored.
    const Case cases[] = {
        {"empty", "", TColorScheme()},
        {"20 characters read two slots", "00ABCDEF0000FF00FFFF",
         SchemeWith({{0, 0xABCDEF}, {1, 0xFF00}})},
        {"lower case", "00abcdef", SchemeWith({{0, 0xABCDEF}})},
        {"not hexadecimal", "00ABCDEX00123456", SchemeWith({{1, 0x123456}})},
        {"signs are not digits", "-0000001+0000001", TColorScheme()},
        {"beyond slot 14", Repeat("00000000", 16), Filled(0)},
    };
    for (const Case &c : cases) {
        TColorScheme scheme = SchemeWith({{4, 0x111111}}); // reading starts from all unset
        SchemeFromHex(scheme, c.hex);
        EXPECT_EQ(scheme, c.scheme) << c.what;
    }
}

TEST(TColorScheme, BuiltInSchemes)
{
    struct Case
    {
        const char *name;
        int32_t slots;
    };
    // The number is how far the text reaches, up to the last set slot: 13 means 13 × 8 = 104
    // digits.
    const Case cases[] = {
        {"Standard", 0},         {"Deep Blue", 13},         {"Mustard Mood", 13},
        {"Tomato Rhapsody", 14}, {"Cucumber Paradise", 14}, {"Titanic Silence", 14},
        {"Lilac Mist", 13},      {"Coastal Wind", 9},       {"Sleepwalker's Fantasy", 12},
        {"Arctic Kiss", 13},     {"Desert Soul", 10},       {"Shark Mouth", 14},
        {"Green Dream", 14},     {"Coconut Nature", 9},     {"Last Day of Pompeii", 12},
        {"Simply Pink", 12},     {"Plum Aroma", 12},
    };
    auto schemes = BuiltInColorSchemes();
    // Asserted, since the loop below uses one index for both lists.
    ASSERT_EQ(schemes.size(), std::size(cases));
    for (size_t i = 0; i < schemes.size(); ++i) {
        const std::string hex = schemes[i].Hex;
        EXPECT_STREQ(schemes[i].Name, cases[i].name);
        EXPECT_EQ(hex.size(), size_t(cases[i].slots) * 8) << cases[i].name;
        TColorScheme scheme;
        SchemeFromHex(scheme, hex);
        // Equality also requires upper case and no trailing unset groups in the table.
        EXPECT_EQ(SchemeToHex(scheme), hex) << cases[i].name;
    }
}

TEST(TColorScheme, ResolveTakesDefaultsForUnsetSlots)
{
    // Without a running application the desktop colours are black text on white.
    const uint32_t defaults[kColorSchemeSlotCount] = {
        0x000000, 0xF7DFC8, 0x000000, 0xFFFFFF, 0xB0B0B0, 0xF8F8F8, 0xA0A0A0, 0xF0F0F0,
        0xC0C0C0, 0xFFFFFF, 0x000000, 0x000000, 0xA0A0A0, 0x0000FF, 0xFFFFFF,
    };
    TColorScheme scheme;
    for (int32_t slot = 0; slot < kColorSchemeSlotCount; ++slot)
        EXPECT_EQ(ResolveSchemeColor(scheme, TColorSchemeSlot(slot)), defaults[slot]) << slot;

    // A set slot wins over its default.
    scheme.Slots[csSelection] = 0x123456;
    EXPECT_EQ(ResolveSchemeColor(scheme, csSelection), 0x123456u);
}

TEST(TColorScheme, PageMarginFallsBackToPageBackground)
{
    TColorScheme scheme = SchemeWith({{csPageBackground, 0x202020}});
    EXPECT_EQ(ResolveSchemeColor(scheme, csPageMargin), 0x202020u);
    // Once set, the margin no longer follows the page.
    scheme.Slots[csPageMargin] = 0x303030;
    EXPECT_EQ(ResolveSchemeColor(scheme, csPageMargin), 0x303030u);
}

TEST(TColorScheme, BuiltInDefaultScheme)
{
    // Slots 7 to 13 are unset and keep their defaults, but slot 14 is set to black, so the unset
    // groups before it must be written out.
    EXPECT_EQ(SchemeToHex(BuiltInDefaultScheme()),
              "0000000000F1CDA80000000000FFFFFF00B0B0B00080808000000000FFFFFFFFFFFFFFFF"
              "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF00000000");
}

} // namespace

TEST(TColorScheme, TheSchemeListNamesEachBuiltInSchemeWithItsColours)
{
    const auto list = FillColorSchemeList();
    const auto table = BuiltInColorSchemes();
    // A scheme must have the same position in both lists, as they are compared index by index.
    ASSERT_EQ(list.size(), table.size());
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].first, table[i].Name);
        EXPECT_EQ(SchemeToHex(list[i].second), table[i].Hex) << table[i].Name;
    }
    EXPECT_EQ(list[0].second, TColorScheme()) << "Standard leaves every slot unset";
    EXPECT_EQ(list[1].second.Slots[csAutoText], 0x00E6D8AD) << "Deep Blue's first colour";
}
