#include "LayoutFixture.h"

#include "document/TInlineCode.h"
#include "foundation/TTabManager.h"

namespace {

class LineTabsTest : public LayoutTest
{
protected:
    TPar &TabbedPar(std::u16string_view text, std::initializer_list<TTabWord> stops)
    {
        TPar &par = AddPar(text);
        par.Attrs().TabTable = TabManager().AddTable(TTabTable(stops));
        return par;
    }

    // The second value byte of the first tab code: the resolved type + 16 x leader.
    static int32_t TabAnnotation(const TPar &par)
    {
        const TMemory &text = par.Text();
        for (int32_t pos = 0; pos + kInlineCodeSize <= text.Size(); pos += 2)
            if (IsCodeAt(text, pos) && CodeAt(text, pos) == icSpecialChar &&
                (CodeValueAt(text, pos) & 0xFF) == scTab)
                return text.Data()[pos + 4];
        return -1;
    }
};

TEST_F(LineTabsTest, LeftTabReachesTheNextDefaultStop)
{
    TPar &par = AddPar(u"ab\tcd");
    const TLine &line = *Layout(par, 9000)[0];

    EXPECT_EQ(line.Positions[3], FromTwips(720));
    EXPECT_EQ(TabAnnotation(par), ttLeft);
}

TEST_F(LineTabsTest, CentreRightAndDecimalTabsPlaceTheTextAfterThem)
{
    const int32_t stop = FromTwips(2880);
    {
        TPar &par = TabbedPar(u"\tabc", {MakeTabWord(2880, ttCentre, tlNone)});
        const TLine &line = *Layout(par, 9000)[0];
        const int32_t w = line.Positions[4] - line.Positions[1];
        EXPECT_EQ(line.Positions[1], (2 * stop - w) / 2);
    }
    {
        TPar &par = TabbedPar(u"\tabc", {MakeTabWord(2880, ttRight, tlDots)});
        const TLine &line = *Layout(par, 9000)[0];
        EXPECT_EQ(line.Positions[4], stop);
        EXPECT_EQ(TabAnnotation(par), ttRight + 16 * tlDots);
    }
    {
        TPar &par = TabbedPar(u"\t123.45", {MakeTabWord(2880, ttDecimal, tlNone)});
        const TLine &line = *Layout(par, 9000)[0];
        EXPECT_EQ(line.Positions[4], stop); // the start of the separator
    }
    {
        TPar &par = TabbedPar(u"\t12345", {MakeTabWord(2880, ttDecimal, tlNone)});
        const TLine &line = *Layout(par, 9000)[0];
        EXPECT_EQ(line.Positions[6], stop); // no separator: aligned as a right tab
    }
}

TEST_F(LineTabsTest, OverfullRightTabDoesNotMoveTheText)
{
    TPar &par = TabbedPar(u"\tabcdefghijklmnopqrstuvwxyz", {MakeTabWord(720, ttRight, tlNone)});
    const TLine &line = *Layout(par, 9000)[0];

    EXPECT_EQ(line.Positions[1], line.Positions[0]);
}

TEST_F(LineTabsTest, NextTabAlignsThePendingOneFirst)
{
    TPar &par = TabbedPar(u"\tab\tcd",
                          {MakeTabWord(1440, ttRight, tlNone), MakeTabWord(2880, ttLeft, tlNone)});
    const TLine &line = *Layout(par, 9000)[0];

    EXPECT_EQ(line.Positions[3], FromTwips(1440));
    EXPECT_EQ(line.Positions[4], FromTwips(2880));
}

// A table of contents' last line ends in a page break: its right tab still reaches the
// stop, leaving room for the leader.
TEST_F(LineTabsTest, RightTabBeforeAPageBreakAlignsTheTextBeforeIt)
{
    TPar &par = TabbedPar(u"a\t1\x08", {MakeTabWord(2880, ttRight, tlDots)});
    const TLine &line = *Layout(par, 9000)[0];

    EXPECT_EQ(line.Positions[3], FromTwips(2880));
}

// With a hanging indent the first tab of the first line goes to the left indent, unless
// the paragraph's own stop at or before the indent is the one found.
TEST_F(LineTabsTest, HangingIndentTabStopsAtTheLeftIndent)
{
    struct Case
    {
        std::initializer_list<TTabWord> stops;
        int32_t expected;
    };
    const Case cases[] = {
        {{}, 1080},
        {{MakeTabWord(360, ttLeft, tlNone)}, 360},
        {{MakeTabWord(1440, ttLeft, tlNone)}, 1080},
    };
    for (const Case &c : cases) {
        TPar &par = TabbedPar(u"1.\tFirst item", c.stops);
        par.Attrs().LeftIndent = 1080;
        par.Attrs().FirstIndent = -1080;
        const TLine &line = *Layout(par, 9000)[0];
        EXPECT_EQ(line.Positions[3], FromTwips(c.expected)) << c.expected;
        owner.Clear();
    }
}

} // namespace
