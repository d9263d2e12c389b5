/*
 * Checks the conversion between code page bytes and UTF-16 in both directions against tables of
 * expected values. The first table holds text that survives the round trip, so its two columns
 * serve as input and as expected result in turn. The later tests cover what cannot survive it:
 * undefined bytes, characters the code page lacks, and code page numbers that are refused. The
 * failure messages carry the code page, because each table runs in one loop.
 */
#include "platform/CodePage.h"

#include <gtest/gtest.h>

using platform::CodePageToWide;
using platform::WideToCodePage;

namespace {

// The two columns must describe the same text exactly, since the round trip compares both ways.
// The bytes come from plain literals, so a sample cannot hold a zero byte.
struct Sample
{
    int32_t codePage;
    std::string bytes;
    WideString text;
};

// A few characters of each code page, the euro sign wherever the code page has one.
const Sample kSamples[] = {
    {874, "\x80\xA1", u"\u20AC\u0E01"},
    {932, "\x82\xA0\x93\xFA\x5C\xB1", u"\u3042\u65E5\\\uFF71"},
    {936, "\x80\xC4\xE3", u"\u20AC\u4F60"},
    {949, "\xB0\xA1\xA2\xE6", u"\uAC00\u20AC"},
    {950, "\xA4\xA4\xA4\xE5\xA3\xE1", u"\u4E2D\u6587\u20AC"},
    {1250, "\x80\x8A\xB9", u"\u20AC\u0160\u0105"},
    {1251, "\x88\xC0\xFF", u"\u20AC\u0410\u044F"},
    {1252, "A\x80\x9C\xE9", u"A\u20AC\u0153\u00E9"},
    {1253, "\x80\xC1\xF9", u"\u20AC\u0391\u03C9"},
    {1254, "\x80\xD0\xFD", u"\u20AC\u011E\u0131"},
    {1255, "\x80\xE0\xA4", u"\u20AC\u05D0\u20AA"},
    {1256, "\x80\xC7", u"\u20AC\u0627"},
    {1257, "\x80\xC0\xE6", u"\u20AC\u0104\u0119"},
    {1258, "\x80\xC3\xC2\xCC", u"\u20AC\u0102\u1EA6"}, // base letter + combining mark
    {437, "\x80\x9C\xDB", u"\u00C7\u00A3\u2588"},
    {850, "\x80\x9D\xD5", u"\u00C7\u00D8\u0131"},
    {866, "\x80\xA0\xF0", u"\u0410\u0430\u0401"},
    {10000, "\x80\xD2\xDB", u"\u00C4\u201C\u20AC"},
};

} // namespace

TEST(CodePage, RoundTripsEveryCodePage)
{
    for (const auto &s : kSamples) {
        EXPECT_TRUE(platform::IsSupportedCodePage(s.codePage)) << s.codePage;
        EXPECT_EQ(CodePageToWide(s.codePage, s.bytes), s.text) << s.codePage;
        // Starts as true, so the check below passes only if the call itself clears the flag.
        bool usedDefault = true;
        EXPECT_EQ(WideToCodePage(s.codePage, s.text, '?', &usedDefault), s.bytes) << s.codePage;
        EXPECT_FALSE(usedDefault) << s.codePage;
    }
}

TEST(CodePage, TextLongerThanOneConversionBuffer)
{
    WideString text;
    std::string bytes;
    // The three-byte period puts block ends inside characters: 4096 is 3 * 1365 + 1, so a cut
    // after 4096 bytes separates 0x82 from its trail byte 0xA0. The whole text has 15000 bytes and
    // 10000 UTF-16 units.
    for (int i = 0; i < 5000; ++i) {
        text += u"\u3042x";
        bytes += "\x82\xA0x";
    }
    EXPECT_EQ(CodePageToWide(932, bytes), text);
    EXPECT_EQ(WideToCodePage(932, text), bytes);
}

TEST(CodePage, UndefinedBytesBecomeReplacementCharacters)
{
    // These cases run in one direction only, because U+FFFD does not lead back to the bytes it
    // replaced. A bad lead byte must not swallow its neighbour: in "\x82 -" the space is kept.
    const Sample cases[] = {
        {1252, "a\x81-", u"a\uFFFD-"}, // hole in the single-byte table
        {1253, "\xAA", u"\uFFFD"},
        {1258, "a\x81", u"a\uFFFD"},  // the held-back base letter comes out first
        {932, "x\x82", u"x\uFFFD"},   // lead byte cut off at the end
        {932, "\x82 -", u"\uFFFD -"}, // lead byte without a valid trail byte
        {936, "\xFF\xFF", u"\uFFFD\uFFFD"},
        {1252, "", u""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CodePageToWide(c.codePage, c.bytes), c.text) << c.codePage << " " << c.bytes;
}

TEST(CodePage, UnmappableCharactersBecomeTheDefaultCharacter)
{
    struct Case
    {
        int32_t codePage;
        WideString text;
        char defaultChar;
        std::string bytes;
    };
    // The last case needs the string constructor with a length, as a "\0" literal would give an
    // empty string instead of one zero byte.
    const Case cases[] = {
        {1252, u"a\u0416b", '?', "a?b"},
        {1251, u"\u00E9", '?', "?"}, // no best-fit guess of a plain "e"
        {932, u"\u20AC", '?', "?"},
        {1252, u"\U0001F600!", '?', "?!"},    // one stand-in for a surrogate pair
        {1252, u"\xD800x\xDC00", '?', "?x?"}, // lone surrogates
        {1250, u"x\xD800", '?', "x?"},        // high surrogate cut off at the end
        {1257, u"\u0416", '\0', std::string(1, '\0')},
    };
    for (const auto &c : cases) {
        bool usedDefault = false;
        EXPECT_EQ(WideToCodePage(c.codePage, c.text, c.defaultChar, &usedDefault), c.bytes)
            << c.codePage;
        EXPECT_TRUE(usedDefault) << c.codePage;
    }
}

TEST(CodePage, UnknownCodePagesAreRefused)
{
    // 1249 and 1259 lie directly outside the run 1250 to 1258, so a range check that is off by one
    // shows here.
    for (int32_t codePage : {0, -1, 1, 1249, 1259, 20127, 28591, 65001, 10007}) {
        EXPECT_FALSE(platform::IsSupportedCodePage(codePage)) << codePage;
        EXPECT_EQ(CodePageToWide(codePage, "abc"), std::nullopt) << codePage;
        bool usedDefault = true;
        EXPECT_EQ(WideToCodePage(codePage, u"abc", '?', &usedDefault), std::nullopt) << codePage;
        // A refused call has replaced nothing, so it too must clear the flag that was set to true
        // before.
        EXPECT_FALSE(usedDefault);
    }
}
