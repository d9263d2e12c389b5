/*
 * Checks the expansion of front-coded lists, where a control character at the start of a text
 * stands for leading characters shared with the text before. The code minus 13 is their number, so
 * 14 takes one and 31 takes eighteen. Lists are expanded in place, by line, by tab-separated
 * column or by comma-separated item.
 */
#include "foundation/text/FrontCoding.h"

#include <gtest/gtest.h>

namespace {

TEST(FrontCoding, TwoColumnsAreCodedAgainstTheSameColumn)
{
    // 0x11 is 17 and takes four characters, abcd, from the first column; 0x0E takes one, x, from
    // the second.
    std::vector<AnsiString> lines{"abcdef\tx", "\x11xy\t\x0Ez"};
    ExpandFrontCoded(lines);
    EXPECT_EQ(lines, (std::vector<AnsiString>{"abcdef\tx", "abcdxy\txz"}));
}

TEST(FrontCoding, EachLineIsCodedAgainstTheExpandedLineBefore)
{
    std::vector<AnsiString> lines{"international",
                                  "\x18"
                                  "ally",
                                  "\x0Fy", "plain", "\x1Flong"};
    ExpandFrontCoded(lines);
    // Code 31 asks for 18 characters; "plain" has fewer, so all of it is taken.
    EXPECT_EQ(lines, (std::vector<AnsiString>{"international", "internationally", "iny", "plain",
                                              "plainlong"}));
}

TEST(FrontCoding, ALineWithoutTabEmptiesThePreviousSecondColumn)
{
    std::vector<WideString> lines{u"ab\tcd", u"ab", u"x\t\x0Fz"};
    ExpandFrontCoded(lines);
    EXPECT_EQ(lines, (std::vector<WideString>{u"ab\tcd", u"ab", u"x\tz"}));
}

TEST(FrontCoding, SingleLineListsAndUncodedLinesStayAsTheyAre)
{
    std::vector<AnsiString> one{"\x11xy"};
    ExpandFrontCoded(one);
    EXPECT_EQ(one, std::vector<AnsiString>{"\x11xy"});
    // 0x0D and 0x20 lie just outside the codes 14 to 31 and stay ordinary characters.
    std::vector<AnsiString> plain{"a\tb", "\x0D"
                                          "c\t\x20"
                                          "d"};
    ExpandFrontCoded(plain);
    EXPECT_EQ(plain, (std::vector<AnsiString>{"a\tb", "\x0D"
                                                      "c\t d"}));
}

TEST(FrontCoding, CommaItemsAreCodedAgainstTheItemBefore)
{
    // 0x10 takes "the" from "there". The chain runs on over the line break: the first item of the
    // second line takes "th" from the line before. The literal is split because the e would count
    // as a hex digit.
    std::vector<WideString> lines{u"there,\x10ir,\x0F"
                                  u"ey're",
                                  u"\x0Fo,too"};
    ExpandFrontCodedItems(lines);
    EXPECT_EQ(lines, (std::vector<WideString>{u"there,their,they're", u"tho,too"}));
}

} // namespace
