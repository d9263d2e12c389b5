/*
 * Pins down the character tables behind word splitting: the exact members of the character
 * classes, the separator decisions built on a stored class per character, and the CJK ranges.
 * Expected classes are put together as sets with Range, Of and operator+, then compared as hex
 * text. The separator tests change stored classes and the custom mode, which outlive a single
 * test, so their fixture resets them.
 */
#include "foundation/text/CharClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

using Members = std::set<char16_t>;

// Both ends belong to the range. The counter is an int because a char16_t one would wrap from
// 0xFFFF to 0 and never pass a last of 0xFFFF.
Members Range(char16_t first, char16_t last)
{
    Members m;
    for (int c = first; c <= last; ++c)
        m.insert(static_cast<char16_t>(c));
    return m;
}

Members Of(std::u16string_view chars)
{
    return Members(chars.begin(), chars.end());
}

Members operator+(Members a, const Members &b)
{
    a.insert(b.begin(), b.end());
    return a;
}

// Turns a set into text such as 000B 0020, so that a failed comparison shows control characters
// and spaces legibly. The set iterates in ascending order, so equal sets give equal text.
std::string Hex(const Members &m)
{
    std::string s;
    char buf[8];
    for (char16_t c : m) {
        std::snprintf(buf, sizeof buf, "%04X ", unsigned(c));
        s += buf;
    }
    return s;
}

TEST(CharClasses, TheFourteenClassesExactly)
{
    const Members spaces =
        Of(u"\u000B\u0020\u00A0\u1680\u202F\u205F\u3000\uFEFF") + Range(0x2000, 0x200B);
    // 13 signs and 32 controls make 45. Joined with the 20 spaces this gives 64, not 65, because
    // U+000B is in both sets.
    const Members invalidNames = Of(u"\"*/:<>?[\\]{}|") + Range(0x0000, 0x001F);
    struct Case
    {
        int n;
        Members expected;
        // Counted apart from expected, so a character lost or repeated while building that set is
        // noticed.
        size_t size;
    };
    const Case cases[] = {
        {ccSpaces, spaces, 20},
        {ccSpacesAndControls, spaces + Range(0x0000, 0x0009), 30},
        {ccNonBreakingSpaces, Of(u"\u000B\u00A0\u202F\uFEFF"), 4},
        {ccQuotes, Of(u"\"'`\u00AB\u00BB\u2018\u2019\u201C\u201D\u201E"), 10},
        {ccHyphens, Of(u"\u000C\u000F-\u2010\u2011\u2013\u2014\u2015"), 8},
        {ccWordPunctuation,
         Range(0x0002, 0x000A) + Of(u"\u000C\u0010!\"#$%()*+,-./:;<=>?@[\\]^_{}~|") +
             Of(u"\u00A1\u00A3\u00A9\u00AB\u00AE\u00B0\u00BB\u00BF\u2011\u2013\u2014") +
             Of(u"\u201C\u201D\u201E\u2026\u20AC\u2122") + spaces,
         77},
        {ccSpecialsAndSpaces, Range(0x0002, 0x0009) + spaces, 28},
        {ccSpecials, Range(0x0002, 0x0008), 7},
        {ccInvalidNameChars, invalidNames, 45},
        {ccCustomSeparators, invalidNames + spaces, 64},
        {ccLineBreakAndSpace, Of(u"\u0002\u0004\u0005\u000B\u000C\u000F\u0020\u00A0"), 8},
        {ccUrlChars,
         Of(u"!\"#$%&'()*+,-./:;<=>?@[\\]_~") + Range(u'0', u'9') + Range(u'A', u'Z') +
             Range(u'a', u'z'),
         89},
        {ccUrlEndPunctuation, Of(u"!\"%&()+,-.:;<>?@]"), 17},
        {ccSpellStripPunctuation, Of(u"!\"'(),.:;?`\u00AB\u00BB\u2018\u2019\u201C\u201D\u201E"),
         18},
    };
    // Raising kCharClassCount without adding a row fails here.
    ASSERT_EQ(std::size(cases), size_t(kCharClassCount));
    for (const Case &c : cases) {
        const auto members = CharClassMembers(c.n);
        EXPECT_TRUE(std::is_sorted(members.begin(), members.end())) << c.n;
        // The set drops repeated characters, so a size below that of the original list means
        // duplicates.
        const Members actual(members.begin(), members.end());
        EXPECT_EQ(members.size(), actual.size()) << "duplicates in class " << c.n;
        EXPECT_EQ(Hex(actual), Hex(c.expected)) << "class " << c.n;
        EXPECT_EQ(actual.size(), c.size) << "class " << c.n;
        for (char16_t ch : {u'\u0000', u'a', u'\u2011', u'\uFFFF'})
            EXPECT_EQ(IsInCharClass(c.n, ch), c.expected.count(ch) == 1) << c.n;
    }
}

class WordSeparatorTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetWordCharCache(); }
    void TearDown() override
    {
        SetCustomSeparatorMode(false);
        ResetWordCharCache();
    }
};

TEST_F(WordSeparatorTest, ClassesAfterStartUp)
{
    struct Case
    {
        char16_t ch;
        // Spaces separate words without being nonSpaceSeparator; the other separators below are
        // both.
        bool separator, nonSpaceSeparator;
    };
    const Case cases[] = {
        {u'a', false, false},      {u'Z', false, false},      {u'7', false, false},
        {u'\u00E9', false, false}, {u'\u0416', false, false}, {u'\u4E2D', false, false},
        {u'\u0301', false, false}, // a combining accent stays in its word
        {u'\u000F', false, false}, // column break placeholder counts as a word character
        {u'-', true, true},        {u'\u00B2', true, true},   {u'\u00BA', true, true},
        {u'\u00BD', true, true},   {u' ', true, false},       {u'\u00A0', true, false},
        {u'\u3000', true, false},  {u'\u2122', true, true},   {u'&', true, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsWordSeparator(c.ch), c.separator) << int(c.ch);
        EXPECT_EQ(IsNonSpaceSeparator(c.ch), c.nonSpaceSeparator) << int(c.ch);
    }
}

TEST_F(WordSeparatorTest, StoredClassesAndModes)
{
    // Class 1 marks a separator and class 0 a word character; each call here reverses the
    // character's start-up class.
    SetCharWordClass(u'a', 1);
    EXPECT_TRUE(IsWordSeparator(u'a'));
    SetCharWordClass(u'-', 0);
    EXPECT_FALSE(IsWordSeparator(u'-'));

    struct Case
    {
        int mode;
        bool punctuationSetting;
        bool separator;
    };
    // Modes 0 and 1 are paired with a setting that points the other way, which shows that they
    // override it; mode 2 follows punctuationSetting.
    for (Case c :
         {Case{0, true, false}, Case{1, false, true}, Case{2, true, true}, Case{2, false, false}}) {
        SetApostrophesWordClass(c.mode, c.punctuationSetting);
        for (char16_t ch : {u'\'', u'`', u'\u2018', u'\u2019'})
            EXPECT_EQ(IsWordSeparator(ch), c.separator) << c.mode << " " << int(ch);
    }

    SetCustomSeparatorMode(true);
    // The custom separators are the invalid name characters plus the spaces, so the question mark
    // and U+2003 split words while the hyphen and full stop do not.
    EXPECT_TRUE(IsWordSeparator(u'?'));
    EXPECT_TRUE(IsWordSeparator(u'\u2003'));
    EXPECT_FALSE(IsWordSeparator(u'-'));
    EXPECT_FALSE(IsWordSeparator(u'.'));
}

TEST(CharClasses, CJKRanges)
{
    struct CjkCase
    {
        char16_t ch;
        bool cjk;
    };
    // Neighbours such as 0x2FDF and 0x2FE0 pin a border from both sides, so a limit shifted by one
    // fails.
    for (CjkCase c : {CjkCase{0x2E7F, false}, CjkCase{0x2E80, true}, CjkCase{0x2FDF, true},
                      CjkCase{0x2FE0, false}, CjkCase{0x2FF0, true}, CjkCase{0x9FFF, true},
                      CjkCase{0xA000, false}, CjkCase{0xF900, true}, CjkCase{0xFAFF, true},
                      CjkCase{0xFE30, true}, CjkCase{0xFE4F, true}, CjkCase{0xFE50, false}})
        EXPECT_EQ(IsCJKChar(c.ch), c.cjk) << std::hex << int(c.ch);
}

} // namespace
