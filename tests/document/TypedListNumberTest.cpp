// Numbers typed in front of a paragraph's text, read as list numbers.
#include "document/TypedListNumber.h"

#include <gtest/gtest.h>

namespace {

// A typed number needs a closing mark, so "1" alone is refused, and an opening bracket is not
// matched by a period. Text that fits several formats gives several candidates in a fixed order: c
// is first Roman 100, then letter 3. After z the letters are doubled, so bb is 26 + 2 = 28 while
// ab is no number.
TEST(TypedListNumberTest, CandidatesOfTypedNumbers)
{
    struct Case
    {
        std::u16string text;
        std::vector<std::pair<TNumberFormat, int32_t>> expected; // empty: not a number
        // What is left once the number is taken out: "(iv)" leaves "()".
        std::u16string rest;
    } cases[] = {
        {u"(iv)", {{nfLowerRoman, 4}}, u"()"},
        {u"(c)", {{nfLowerRoman, 100}, {nfLowerLetter, 3}}, u"()"},
        {u"01.", {{nfDecimalLeadingZero, 1}}, u"."},
        {u"12.", {{nfDecimal, 12}, {nfDecimalLeadingZero, 12}}, u"."},
        {u"1.", {{nfDecimal, 1}}, u"."},
        {u"bb)", {{nfLowerLetter, 28}}, u")"},
        {u"A.", {{nfUpperLetter, 1}}, u"."},
        {u"IX.", {{nfUpperRoman, 9}}, u"."},
        {u"1", {}, u""},
        {u"(1.", {}, u""},
        {u"().", {}, u""},
        {u".", {}, u""},
        {u"ab.", {}, u""},
        {u"1a.", {}, u""},
        {u"12345678901.", {}, u""}, // beyond 32 bits
    };
    for (const Case &c : cases) {
        std::vector<TTypedNumberCandidate> candidates;
        std::u16string rest;
        const bool found = RecognizeTypedListNumber(c.text, &rest, candidates);
        const std::string name(c.text.begin(), c.text.end());
        ASSERT_EQ(found, !c.expected.empty()) << name;
        // Both vectors are indexed together below, so a different size has to end the test here.
        ASSERT_EQ(candidates.size(), c.expected.size()) << name;
        for (size_t i = 0; i < candidates.size(); ++i) {
            EXPECT_EQ(candidates[i].Format, c.expected[i].first) << name;
            EXPECT_EQ(candidates[i].Value, c.expected[i].second) << name;
        }
        if (found)
            EXPECT_EQ(rest, c.rest) << name;
    }
}

} // namespace
