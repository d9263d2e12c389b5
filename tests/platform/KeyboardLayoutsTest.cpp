/*
 * Checks, over tables of cases, how a character is carried from one keyboard layout to another and
 * which Windows language id a layout name gives. Layout names may carry a variant in parentheses.
 */
#include "platform/keyboard/KeyboardLayouts.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyboardLayouts, ACharacterBecomesWhatTheSameKeyTypesInTheOtherLayout)
{
    // The key that types y in us types z in de. A character that the source layout lacks, or a
    // target layout that is unknown, gives the character back unchanged.
    struct Case
    {
        char32_t c;
        const char *source;
        const char *target;
        char32_t expected;
    } cases[] = {
        {U'y', "us", "de", U'z'},
        {U'Y', "us", "de", U'Z'}, // the Shift level carries over
        {U'z', "de", "us", U'y'},
        {U'q', "us", "fr", U'a'},
        {U'ä', "de", "us", U'\''},
        {U'f', "us", "ru", U'а'}, // Cyrillic a
        {U'ß', "us", "de", U'ß'}, // the source has no key for it
        {U'€', "us", "de", U'€'},
        {U'a', "us", "nosuchlayout", U'a'},
        {U'w', "de(nodeadkeys)", "fr", U'z'},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::CharInLayout(c.c, c.source, c.target), c.expected)
            << c.source << " -> " << c.target << " " << static_cast<uint32_t>(c.c);
}

TEST(KeyboardLayouts, LayoutNamesGiveTheirLanguages)
{
    // A variant does not change the language, and an unknown or empty name gives 0.
    const std::pair<const char *, int32_t> cases[] = {
        {"us", 0x0409},    {"de", 0x0407}, {"de(nodeadkeys)", 0x0407},
        {"gb", 0x0809},    {"ru", 0x0419}, {"fr(azerty)", 0x040C},
        {"latam", 0x080A}, {"xx", 0},      {"", 0}};
    for (const auto &[name, lcid] : cases)
        EXPECT_EQ(platform::LanguageOfKeyboardLayout(name), lcid) << name;
}

} // namespace
