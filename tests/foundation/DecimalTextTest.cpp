#include "foundation/text/DecimalText.h"

#include <gtest/gtest.h>

namespace {

// One reader serves settings, stored bookmarks, hot key lists and window placements:
// the whole text must be one number in the signed 32-bit range.
TEST(DecimalText, ReadsSignedNumbersOnlyWhenTheWholeTextIsOne)
{
    struct Case
    {
        std::u16string_view text;
        std::optional<int32_t> value;
    };
    const Case cases[] = {
        {u"0", 0},
        {u"-17", -17},
        {u"2147483647", INT32_MAX},
        {u"-2147483648", INT32_MIN},
        {u"2147483648", std::nullopt},
        {u"", std::nullopt},
        {u"+5", std::nullopt},
        {u" 5", std::nullopt},
        {u"5 ", std::nullopt},
        {u"12a", std::nullopt},
        {u"-", std::nullopt},
        // Units beyond ASCII are no digits, though their low byte may look like one.
        {u"\u0131", std::nullopt},
        {u"1\u0132", std::nullopt},
        {u"\uFF11", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        EXPECT_EQ(ReadSignedDecimal(c.text), c.value);
        bool ascii = true;
        for (char16_t unit : c.text)
            ascii = ascii && unit < 0x80;
        if (ascii)
            EXPECT_EQ(ReadSignedDecimal(std::string(c.text.begin(), c.text.end())), c.value);
    }
}

} // namespace
