/*
 * Checks the small text converters with tables of inputs and expected results. Line breaks are
 * converted in both directions from the same table, while the hex and Base64 cases concentrate on
 * malformed input. The decimal separator test depends on Qt's default locale, which it changes and
 * then puts back.
 */
#include "foundation/text/TextConversions.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

TEST(TextConversions, BarsAndLineBreaks)
{
    struct Case
    {
        const char *bars;
        const char *breaks;
    };
    const Case cases[] = {
        {"", ""},           {"one", "one"},
        {"a||b", "a\r\nb"}, {"||a||||", "\r\na\r\n\r\n"},
        {"a|b", "a|b"},     {"\xc3\xa9||\xe2\x82\xac", "\xc3\xa9\r\n\xe2\x82\xac"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(BarsToLineBreaks(c.bars), c.breaks) << c.bars;
        EXPECT_EQ(LineBreaksToBars(c.breaks), c.bars) << c.bars;
    }
    // Only the pair counts: a third bar and a lone CR or LF stay.
    EXPECT_EQ(BarsToLineBreaks("a|||b"), "a\r\n|b");
    EXPECT_EQ(LineBreaksToBars("a\rb\nc\n\r"), "a\rb\nc\n\r");

    EXPECT_EQ(BarsToLineBreaksW(u"\u4e2d||\U0001F600"), u"\u4e2d\r\n\U0001F600");
    EXPECT_EQ(LineBreaksToBarsW(u"x\r\n\r\ny"), u"x||||y");
}

TEST(TextConversions, HexToInt)
{
    struct Case
    {
        const char *text;
        int32_t value;
    };
    // Digits are taken from the right end up to the first non-digit: "12 34" gives 0x34, and "fx"
    // gives 0 because its last character already stops the reading. An empty text, or a value
    // above INT32_MAX, gives kNoHexValue.
    const Case cases[] = {
        {"0", 0},
        {"ff", 255},
        {"FF", 255},
        {"aB", 171},
        {"xff", 255}, // digits right of the first non-digit
        {"fx", 0},
        {"12 34", 0x34},
        {"7FFFFFFF", INT32_MAX},
        {"0FFFFFFF", 0x0FFFFFFF},
        {"FFFFFFFF", kNoHexValue},
        {"80000000", kNoHexValue},
        {"", kNoHexValue},
        {"123456789", kNoHexValue},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HexToInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextConversions, Base64Decode)
{
    struct Case
    {
        std::string text;
        std::string bytes;
    };
    // One bad group empties the whole result, even after a good one, as in "TWFu=AAA". The
    // explicit length 3 keeps the zero bytes that a plain literal would end at.
    const Case cases[] = {
        {"", ""},
        {"TWFu", "Man"},
        {"TWE=", "Ma"},
        {"TQ==", "M"},
        {"TQ==TWFu", "MMan"}, // padding ends only its own group
        {"AP8A", std::string("\0\xff\0", 3)},
        {"+/+/", "\xfb\xff\xbf"},
        {"TWFuT", ""},    // length not a multiple of 4
        {"TW!u", ""},     // not in the alphabet
        {"TWFu=AAA", ""}, // group starting with "="
        {"T===", ""},     // one character makes no byte
        {"TWF\n", ""},
    };
    for (const Case &c : cases) {
        std::string text = c.text;
        Base64DecodeInPlace(text);
        EXPECT_EQ(text, c.bytes) << '"' << c.text << '"';
    }
}

TEST(TextConversions, UseLocaleDecimalSeparator)
{
    // The default locale is shared by the whole process, so later tests would see the German one
    // if it were not restored.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(UseLocaleDecimalSeparator("1.5 2,25 3"), "1,5 2,25 3");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(UseLocaleDecimalSeparator("1,5"), "1.5");
    QLocale::setDefault(saved);
}

} // namespace
