/*
 * Checks conversion between UTF-8 and UTF-16 both ways: valid text survives a round trip, and
 * malformed input becomes U+FFFD instead of failing.
 */
#include "platform/Unicode.h"

#include <gtest/gtest.h>

using platform::Utf8ToWide;
using platform::WideToUtf8;

TEST(Unicode, RoundTripsEveryPlane)
{
    const WideString samples[] = {u"", u"plain", u"\u00e9\u20ac\u4e2d", u"\U0001F600 smile",
                                  u"\uFFFD\uFFFF"};
    for (const auto &s : samples)
        EXPECT_EQ(Utf8ToWide(WideToUtf8(s)), s);
    EXPECT_EQ(WideToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
}

TEST(Unicode, MalformedInputBecomesReplacement)
{
    struct Case
    {
        std::string utf8;
        WideString wide;
    };
    // A bad sequence gives one replacement as a whole, not one per byte: the three bytes of the
    // encoded surrogate become a single U+FFFD.
    const Case cases[] = {
        {"\xC0\xAF", u"\uFFFD"},     // overlong slash
        {"a\xE2\x82", u"a\uFFFD"},   // truncated sequence
        {"\xED\xA0\x80", u"\uFFFD"}, // encoded surrogate
        {"\xFF", u"\uFFFD"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Utf8ToWide(c.utf8), c.wide) << c.utf8;
    EXPECT_EQ(WideToUtf8(u"\xD800x"), "\xEF\xBF\xBDx"); // lone high surrogate
    // Only lone surrogates: the most bytes a unit can make, three each.
    std::string replacements;
    for (int i = 0; i < 4; ++i)
        replacements += "\xEF\xBF\xBD";
    EXPECT_EQ(WideToUtf8(WideString(4, u'\xDC00')), replacements);
}
