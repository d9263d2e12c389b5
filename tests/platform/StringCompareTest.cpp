#include "platform/StringCompare.h"

#include <gtest/gtest.h>

using platform::CompareIgnoreCase;
using platform::CompareOrdinal;

namespace {

int Sign(int v)
{
    return (v > 0) - (v < 0);
}

} // namespace

TEST(StringCompare, OrdinalAndCaseBlindOrders)
{
    struct Case
    {
        std::u16string_view a, b;
        int ordinal, ignoringCase;
    };
    const Case cases[] = {
        {u"", u"", 0, 0},
        {u"", u"a", -1, -1},
        {u"abc", u"abc", 0, 0},
        {u"abc", u"abd", -1, -1},
        {u"ab", u"abc", -1, -1},
        {u"ABC", u"abc", -1, 0},
        {u"a", u"B", 1, -1}, // case decides only the ordinal order
        {u"Zebra", u"apple", -1, 1},
        {u"\u00C9t\u00C9", u"\u00E9t\u00E9", -1, 0}, // Latin-1 letters
        {u"\u0416\u0418", u"\u0436\u0438", -1, 0},   // Cyrillic
        {u"\u03A3", u"\u03C2", -1, 0},               // final sigma folds to sigma
        {u"\u00DF", u"ss", 1, 1},                    // needs full folding: stays apart
        {u"\u0130", u"i", 1, 1},                     // dotted capital I has no simple fold
        {u"\U00010400", u"\U00010428", -1, 0},       // case pair outside the BMP
        {u"\U0001F600", u"\uFFFD", -1, -1},          // code units, not code points
        {u"\U0001F600", u"\U0001F601", -1, -1},
        // An embedded NUL is an ordinary unit.
        {std::u16string_view(u"a\0b", 3), std::u16string_view(u"a\0c", 3), -1, -1},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Sign(CompareOrdinal(c.a, c.b)), c.ordinal) << testing::PrintToString(c.a);
        EXPECT_EQ(Sign(CompareOrdinal(c.b, c.a)), -c.ordinal) << testing::PrintToString(c.a);
        EXPECT_EQ(Sign(CompareIgnoreCase(c.a, c.b)), c.ignoringCase) << testing::PrintToString(c.a);
        EXPECT_EQ(Sign(CompareIgnoreCase(c.b, c.a)), -c.ignoringCase)
            << testing::PrintToString(c.a);
        EXPECT_EQ(platform::EqualIgnoreCase(c.a, c.b), c.ignoringCase == 0)
            << testing::PrintToString(c.a);
    }
}

// A path under a folder, or a name with a prefix, whatever the case of either.
TEST(StringCompare, CaseBlindPrefixes)
{
    struct Case
    {
        std::u16string_view text, prefix;
        bool starts;
    };
    const Case cases[] = {
        {u"/Home/Templates/Normal.qmt", u"/home/templates/", true},
        {u"_CursorPos_3_4", u"_cursorpos_", true},
        {u"/home/tem", u"/home/templates/", false}, // shorter than the prefix
        {u"/home/templates", u"/home/templates/", false},
        {u"abc", u"", true},
        {u"\u0416abc", u"\u0436", true},
        {u"xabc", u"abc", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::StartsWithIgnoreCase(c.text, c.prefix), c.starts)
            << testing::PrintToString(c.text);
}
