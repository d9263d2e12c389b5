/*
 * Checks when line filling asks the hyphenation engine about a word and how it uses the answer. A
 * fake engine records the words it is asked about and offers points at a settable interval, so the
 * tests read the finished line, the recorded words or both. SetUp switches automatic hyphenation
 * on after the base fixture is ready; a test that wants other settings changes them before it
 * calls Layout.
 */
#include "LayoutFixture.h"

namespace {

class LineHyphenationTest : public LayoutTest
{
protected:
    void SetUp() override
    {
        LayoutTest::SetUp();
        context.hyphenation.Automatic = true;
        context.hyphenation.Zone = 0;
    }

    // Must be declared before the member that installs it: members are destroyed in reverse order,
    // so the fake outlives its installation.
    FakeHyphenation hyphenation;
    ScopedService<HyphenationEngine> installedHyphenation{HyphenationEngineSlot(), hyphenation};
};

TEST_F(LineHyphenationTest, LineEndsAtTheLastHyphenationPointThatFits)
{
    TPar &par = AddPar(u"aa abcdefghijklmnopqrstuvwxyzabcdefghij");
    std::vector<TLine *> &lines = Layout(par, 1440);

    ASSERT_GT(lines.size(), 1u);
    const TLine &line = *lines[0];
    ASSERT_FALSE(hyphenation.asked.empty());
    EXPECT_EQ(hyphenation.asked[0], u"abcdefghijklmnopqrstuvwxyzabcdefghij");
    EXPECT_EQ(line.Flags & kLineEndsAtHyphenPoint, kLineEndsAtHyphenPoint);
    // "aa " takes 3 characters, and the line would end there without hyphenation. Beyond them the
    // length must be a whole number of point intervals.
    EXPECT_GT(line.Length, 3);
    EXPECT_EQ((line.Length - 3) % hyphenation.every, 0);
    const int32_t hyphen = CharWidth(u'-');
    EXPECT_LE(ToTwips(line.Positions.back()), 1440);
    // The hyphen adds no character to the line; its width goes into the last letter's cell.
    EXPECT_EQ(line.Positions.back() - line.Positions[size_t(line.Length) - 1],
              CharWidth(par.CharAt(line.Length - 1)) + hyphen);
    EXPECT_EQ(lines.back()->Flags & kLineEndsAtHyphenPoint, 0u);
}

TEST_F(LineHyphenationTest, NoHyphenationWithoutAutomaticHyphenationOrForTheParagraph)
{
    TPar &par = AddPar(u"aa abcdefghijklmnopqrstuvwxyz");
    par.Attrs().NoHyphenation = 1;
    Layout(par, 1440);
    context.hyphenation.Automatic = false;
    Layout(AddPar(u"aa abcdefghijklmnopqrstuvwxyz"), 1440);

    EXPECT_TRUE(hyphenation.asked.empty());
}

TEST_F(LineHyphenationTest, WordsOfMoreThan48CharactersAreNotHyphenated)
{
    for (size_t length : {48u, 49u}) {
        hyphenation.asked.clear();
        TPar &par = AddPar(u"a " + std::u16string(length, u'x'));
        std::vector<TLine *> &lines = Layout(par, 1440);
        EXPECT_EQ(hyphenation.asked.empty(), length == 49) << length;
        EXPECT_EQ(lines[0]->Flags & kLineEndsAtHyphenPoint,
                  length == 48 ? kLineEndsAtHyphenPoint : 0u);
        owner.Clear();
    }
}

TEST_F(LineHyphenationTest, EnglishWordEndingsAreCutBeforeTheEngineSeesThem)
{
    struct Case
    {
        std::u16string word;
        std::u16string asked;
    };
    const Case cases[] = {
        {u"watchmaker's", u"watchmaker"},
        {u"WATCHMAKER\u2019S", u"WATCHMAKER"},
        {u"watchmakers'", u"watchmakers"},
        {u"somethin'", u"something"},
    };
    // The interval is longer than any of the words, so the fake has no point to offer inside them
    // and just the question put to it matters.
    hyphenation.every = 100;
    for (const Case &c : cases) {
        hyphenation.asked.clear();
        TPar &par = AddPar(u"aaaaaaaaa " + c.word);
        Layout(par, 1800);
        ASSERT_FALSE(hyphenation.asked.empty());
        EXPECT_EQ(hyphenation.asked[0], c.asked);
        owner.Clear();
    }
}

TEST_F(LineHyphenationTest, OtherLanguagesKeepTheirEndings)
{
    hyphenation.every = 100;
    TPar &par = owner.AddPar();
    par.AppendCode(caLanguage, 1031); // German
    AppendText(par, u"aaaaaaaaa watchmaker's");
    par.AppendCode(23, 2);
    Layout(par, 1800);

    ASSERT_EQ(hyphenation.asked.size(), 1u);
    EXPECT_EQ(hyphenation.asked[0], u"watchmaker's");
}

} // namespace
