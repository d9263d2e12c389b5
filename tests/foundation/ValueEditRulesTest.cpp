/*
 * Checks the rules by which a number field shows, reads, checks and steps its value. A value is an
 * integer that counts units of the last decimal, so with two decimals 150 is shown as "1.5" and
 * read back as 150. FormatValue and ReadValue are the two directions, CheckValue adds the range to
 * the reading, and InvalidValueMessage puts its outcome into words. The fixture fixes the locale,
 * since the decimal separator depends on it.
 */
#include "foundation/ValueEditRules.h"
#include "embedded/UITextIds.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

class ValueEditRules : public testing::Test
{
protected:
    // Makes the point the decimal separator, whatever the machine's own settings are.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

// Leaves the remaining fields at their defaults; the tests that read "1.5" as 150 rely on a
// default of two decimals.
TValEditRules Rules(int32_t style = vsDecimal, int32_t min = 0, int32_t max = 100)
{
    TValEditRules rules;
    rules.NumberStyle = style;
    rules.Min = min;
    rules.Max = max;
    return rules;
}

TEST_F(ValueEditRules, ShowsFixedPointValuesWithoutTrailingZeros)
{
    // The digits are padded on the left before the point goes in, so 5 with two decimals becomes
    // "0.05"; a fraction of zeros disappears with its point, so 100 becomes "1".
    const struct
    {
        int32_t sepDigits;
        int32_t value;
        const char16_t *tail;
        const char16_t *text;
    } cases[] = {
        {2, 150, u"", u"1.5"},        {2, 100, u"", u"1"},   {2, 5, u"", u"0.05"},
        {2, -150, u"", u"-1.5"},      {2, 0, u"", u"0"},     {0, 720, u"", u"720"},
        {2, 254, u" cm", u"2.54 cm"}, {1, -5, u"", u"-0.5"},
    };
    for (const auto &c : cases) {
        TValEditRules rules = Rules();
        rules.SepDigits = c.sepDigits;
        rules.TailString = c.tail;
        EXPECT_EQ(FormatValue(rules, c.value), c.text) << c.value;
    }
}

TEST_F(ValueEditRules, ShowsNumbersInTheOtherStylesWithoutTail)
{
    // Letters repeat after 26: 29 is 26 + 3, the third letter twice. Note symbols repeat after
    // four: 6 is 4 + 2, the second symbol twice. Style 5 falls back to plain digits, without a
    // decimal point.
    const struct
    {
        int32_t style;
        int32_t value;
        const char16_t *text;
    } cases[] = {
        {vsUpperRoman, 14, u"XIV"},
        {vsLowerRoman, 14, u"xiv"},
        {vsUpperLetter, 29, u"CC"},
        {vsLowerLetter, 27, u"aa"},
        {vsNoteSymbols, 6, u"\u2020\u2020"},
        {vsDecimalLeadingZero, 7, u"07"},
        {5, 150, u"150"},
    };
    for (const auto &c : cases) {
        TValEditRules rules = Rules(c.style);
        rules.TailString = u" pt";
        EXPECT_EQ(FormatValue(rules, c.value), c.text) << c.style;
    }
}

TEST_F(ValueEditRules, ReadsTextsBackInEveryStyle)
{
    // Roman numbers and letters are read in either case. Letters and note symbols must be one
    // character repeated, so "AB" has no value, though "CC" is 29.
    const struct
    {
        int32_t style;
        const char16_t *text;
        std::optional<int32_t> value;
    } cases[] = {
        {vsDecimal, u",5", 50}, // a comma is a separator too
        {vsDecimal, u"1.5", 150},
        {vsDecimal, u"1.239", 123}, // the third decimal is cut, not rounded
        {vsDecimal, u"-.5", -50},
        {vsDecimal, u"2.5 cm", 250}, // the unit tail is dropped
        {vsDecimal, u"3", 300},
        {vsDecimal, u"abc", std::nullopt},
        {vsDecimal, u"", std::nullopt},
        {vsDecimal, u"1.5x", std::nullopt},
        {vsUpperRoman, u"xiv", 14},
        {vsUpperRoman, u"IIZ", std::nullopt},
        {vsUpperLetter, u"CC", 29},
        {vsLowerLetter, u"a", 1},
        {vsUpperLetter, u"AB", std::nullopt},
        {vsNoteSymbols, u"\u00A7\u00A7", 8},
        {vsNoteSymbols, u"*\u2020", std::nullopt},
    };
    for (const auto &c : cases) {
        TValEditRules rules = Rules(c.style);
        // The blank at the end of the tail is not required in the text: "2.5 cm" still loses its
        // unit.
        rules.TailString = u" cm ";
        EXPECT_EQ(ReadValue(rules, c.text), c.value)
            << c.style << " " << std::u16string(c.text).size();
    }
}

TEST_F(ValueEditRules, FixedPointTextPadsOrCutsTheFraction)
{
    // The result is the text of the integer value: "1.2" with three decimals is padded to "1200",
    // "1.2345" with one is cut to "12". A missing whole part becomes 0, and a sign without digits
    // gives an empty text.
    EXPECT_EQ(FixedPointToIntText(u"12", 2), u"1200");
    EXPECT_EQ(FixedPointToIntText(u"1.2", 3), u"1200");
    EXPECT_EQ(FixedPointToIntText(u"1.2345", 1), u"12");
    EXPECT_EQ(FixedPointToIntText(u"-,25", 2), u"-025");
    EXPECT_EQ(FixedPointToIntText(u"-", 2), u"");
}

TEST_F(ValueEditRules, ParseHookReadsItsOwnTextsFirst)
{
    TValEditRules rules = Rules(vsDecimal, 0, 1000);
    // An empty optional from the hook hands the text on to the usual reading, so "2" still becomes
    // 200.
    rules.ParseHook = [](const WideString &text) -> std::optional<int32_t> {
        if (text == u"half")
            return 50;
        return std::nullopt;
    };
    EXPECT_EQ(ReadValue(rules, u"half"), 50);
    EXPECT_EQ(ReadValue(rules, u"2"), 200);
}

TEST_F(ValueEditRules, ChecksTheRangeAndNamesItInTheEditsForm)
{
    // The limits 0 and 100 are in hundredths: "1" is read as 100 and just fits, while "101" is
    // read as 10100.
    TValEditRules rules = Rules();
    EXPECT_EQ(CheckValue(rules, u"1"), TValCheck::Valid);
    EXPECT_EQ(CheckValue(rules, u"0"), TValCheck::Valid);
    EXPECT_EQ(CheckValue(rules, u"101"), TValCheck::OutOfRange);
    EXPECT_EQ(CheckValue(rules, u"-1"), TValCheck::OutOfRange);
    EXPECT_EQ(CheckValue(rules, u"x"), TValCheck::Invalid);

    const UserMessage range = InvalidValueMessage(rules, TValCheck::OutOfRange);
    EXPECT_EQ(range.textId, kTextTheNumberMustBeBetweenAnd);
    // The limits are formatted like the value, so the maximum of 100 is named as "1".
    EXPECT_EQ(range.args, (std::vector<WideString>{u"0", u"1"}));
    EXPECT_EQ(InvalidValueMessage(rules, TValCheck::Invalid).textId,
              kTextTheSpecifiedNumberIsInvalid);

    rules.RangeChecking = false;
    EXPECT_EQ(CheckValue(rules, u"101"), TValCheck::Valid);
}

TEST_F(ValueEditRules, StepsOntoTheNextMultipleWithinTheRange)
{
    // The results fit adding the step, cutting towards zero to a multiple of it and then clamping
    // to the range: 25 - 10 = 15 gives 10, and -25 - 10 = -35 gives -30. From 1000, a step of 10
    // stays at 1000.
    const struct
    {
        int32_t value;
        int32_t step;
        int32_t result;
    } cases[] = {
        {25, 10, 30},    {25, -10, 10},   {30, 10, 40},     {150, 100, 200},     {-25, 10, -10},
        {-25, -10, -30}, {995, 10, 1000}, {1000, 10, 1000}, {-1000, -10, -1000},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StepValue(Rules(vsDecimal, -1000, 1000), c.value, c.step), c.result)
            << c.value << " " << c.step;
}

TEST_F(ValueEditRules, AutoIsRecognisedInAnyCase)
{
    EXPECT_TRUE(IsAutoText(u"auto"));
    EXPECT_TRUE(IsAutoText(u"AUTO"));
    EXPECT_FALSE(IsAutoText(u"Autom"));
}

} // namespace
