/*
 * Checks the conversions of integers to and from display text: Roman numerals, letter numbering,
 * ordinal suffixes and grouped digits. Most tests walk a table of inputs and expected texts and
 * name the input in a failure, so one run shows all the wrong rows. The tables concentrate on the
 * places where a rule changes and on the ends of the integer ranges.
 */
#include "foundation/text/NumberFormatting.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(NumberFormatting, RomanNumeralsBothWays)
{
    struct Case
    {
        int32_t n;
        const char *roman;
    };
    // Thousands simply repeat, so 5000 is five Ms and 3999 is no upper limit. The -1 passed to
    // RomanToInt is the value it returns for text that is no numeral.
    const Case cases[] = {{1, "I"},       {3, "III"},        {4, "IV"},        {5, "V"},
                          {8, "VIII"},    {9, "IX"},         {14, "XIV"},      {40, "XL"},
                          {49, "XLIX"},   {90, "XC"},        {400, "CD"},      {444, "CDXLIV"},
                          {900, "CM"},    {1994, "MCMXCIV"}, {2024, "MMXXIV"}, {3999, "MMMCMXCIX"},
                          {5000, "MMMMM"}};
    for (const Case &c : cases) {
        EXPECT_EQ(IntToRoman(c.n), c.roman) << c.n;
        EXPECT_EQ(RomanToInt(c.roman, -1), c.n) << c.roman;
    }
    // Zero and negative numbers have no Roman form and give an empty text.
    EXPECT_EQ(IntToRoman(0), "");
    EXPECT_EQ(IntToRoman(-5), "");
}

TEST(NumberFormatting, RomanToIntReadsLooseFormsAndRejectsOthers)
{
    struct Case
    {
        const char *text;
        int32_t value;
    };
    // Repeats add up without limit, and a smaller letter before a larger one is subtracted however
    // far apart they are: IM is 1000 - 1, VX is 10 - 5. Empty text counts as 0, not as an error,
    // while lower case, spaces, digits and punctuation reject the whole text.
    const Case cases[] = {
        {"", 0},     {"IIII", 4},  {"IM", 999}, {"VX", 5},
        {"mcm", -1}, {"XIV ", -1}, {"X1", -1},  {"MCMXCIV.", -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RomanToInt(c.text, -1), c.value) << '"' << c.text << '"';
    // A value past the 32-bit range is no numeral either.
    EXPECT_EQ(RomanToInt(std::string(2147483, 'M') + "DCXLVII", -1), INT32_MAX);
    // 2147484 Ms make 2147484000, which is 353 above INT32_MAX; the sum must be caught before it
    // wraps.
    EXPECT_EQ(RomanToInt(std::string(2147484, 'M'), -1), -1);
}

TEST(NumberFormatting, LettersRepeatPast26)
{
    struct Case
    {
        int32_t n;
        const char *letters;
    };
    // The letter repeats and does not count up as in spreadsheet columns: 28 is BB, not AB. For
    // 79, (79 - 1) % 26 = 0 picks A and (79 - 1) / 26 + 1 = 4 gives the number of copies.
    const Case cases[] = {{-1, ""},   {0, ""},    {1, "A"},   {2, "B"},    {26, "Z"},
                          {27, "AA"}, {28, "BB"}, {52, "ZZ"}, {53, "AAA"}, {79, "AAAA"}};
    for (const Case &c : cases)
        EXPECT_EQ(NumberToLetters(c.n), c.letters) << c.n;
}

struct SuffixCase
{
    int32_t language;
    int32_t n;
    // The number together with its suffix, not the suffix alone.
    const char *text;
};

TEST(NumberFormatting, OrdinalSuffixInEveryLanguage)
{
    // Where the suffix follows the last digit, the teens are the trap: English has 101st but
    // 111th, Swedish 22:a but 112:e. Danish needs both digits, since 20, 30 and 100 end alike yet
    // differ.
    const SuffixCase cases[] = {
        // English, also for languages without their own rule
        {9, 1, "1st"},
        {9, 2, "2nd"},
        {9, 3, "3rd"},
        {9, 4, "4th"},
        {9, 11, "11th"},
        {9, 12, "12th"},
        {9, 13, "13th"},
        {9, 21, "21st"},
        {9, 22, "22nd"},
        {9, 23, "23rd"},
        {9, 111, "111th"},
        {9, 101, "101st"},
        {9, 0, "0th"},
        {0, 2, "2nd"},
        {14, 3, "3rd"},
        // Catalan
        {3, 1, "1."},
        {3, 2, "2n"},
        {3, 3, "3r"},
        {3, 4, "4t"},
        {3, 5, "5\u00e8"},
        {3, 14, "14\u00e8h"},
        {3, 21, "21\u00e8"},
        // Czech, German, Finnish, Norwegian
        {5, 7, "7."},
        {7, 1, "1."},
        {11, 22, "22."},
        {20, 3, "3."},
        // Danish, by the last two digits
        {6, 1, "1ste"},
        {6, 2, "2nden"},
        {6, 3, "3dje"},
        {6, 4, "4rde"},
        {6, 5, "5te"},
        {6, 6, "6te"},
        {6, 7, "7nde"},
        {6, 11, "11te"},
        {6, 12, "12te"},
        {6, 20, "20nde"},
        {6, 30, "30te"},
        {6, 100, "100ende"},
        {6, 101, "101ste"},
        {6, 102, "102nden"},
        // Spanish, Italian, Portuguese
        {10, 1, "1\u00ba"},
        {16, 2, "2\u00ba"},
        {22, 10, "10\u00ba"},
        // French
        {12, 1, "1er"},
        {12, 2, "2e"},
        {12, 21, "21e"},
        // Dutch
        {19, 1, "1e"},
        {19, 8, "8e"},
        // Swedish
        {29, 1, "1:a"},
        {29, 2, "2:a"},
        {29, 3, "3:e"},
        {29, 11, "11:e"},
        {29, 12, "12:e"},
        {29, 21, "21:a"},
        {29, 22, "22:a"},
        {29, 112, "112:e"},
    };
    // The row lists the language first, but the function takes the number first.
    for (const SuffixCase &c : cases)
        EXPECT_EQ(OrdinalSuffixText(c.n, c.language), c.text)
            << "language " << c.language << ", " << c.n;
}

TEST(NumberFormatting, OrdinalSuffixOfNegativeFollowsTheMagnitude)
{
    EXPECT_EQ(OrdinalSuffixText(-21, 9), "-21st");
    EXPECT_EQ(OrdinalSuffixText(-1, 6), "-1ste");
    // INT32_MIN has no positive counterpart in 32 bits, so its magnitude cannot be had by plain
    // negation. It ends in 48 and therefore takes "th".
    EXPECT_EQ(OrdinalSuffixText(INT32_MIN, 9), "-2147483648th");
}

TEST(NumberFormatting, FormatIntSpacedGroupsByThrees)
{
    struct Case
    {
        int64_t n;
        const char *text;
    };
    // Groups are counted from the right and the sign belongs to none of them, so -123456 has no
    // space after the minus. INT64_MIN again has a magnitude that does not fit its own type.
    const Case cases[] = {{0, "0"},
                          {999, "999"},
                          {1000, "1 000"},
                          {12345, "12 345"},
                          {123456, "123 456"},
                          {1234567, "1 234 567"},
                          {-1234, "-1 234"},
                          {-999, "-999"},
                          {-123456, "-123 456"},
                          {INT64_MIN, "-9 223 372 036 854 775 808"}};
    for (const Case &c : cases)
        EXPECT_EQ(FormatIntSpaced(c.n), c.text) << c.n;
}

} // namespace
