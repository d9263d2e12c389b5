/*
 * Lays out short paragraphs at widths given in twips and checks where the engine ends a line and
 * what that line records: its text range, boundary positions, heights, flags and starting format.
 * A test adds a paragraph to the fixture's owner, sets any option in the fixture's context and
 * then calls Layout, whose lines it reads; the options have to be in place before that call. The
 * last test leaves the engine out and checks what a saved placement hands over to a fresh line.
 */
#include "LayoutFixture.h"

#include "document/TInlineCode.h"
#include "foundation/fonts/TFontManager.h"
#include "layout/lines/TPaginatedLineInfo.h"

#include <numeric>

namespace {

using LineFillTest = LayoutTest;

TEST_F(LineFillTest, EmptyParagraphIsOneLineOfTheParagraphMarkWithTheFontsHeights)
{
    TPar &par = AddPar(u"");
    std::vector<TLine *> &lines = Layout(par, 9000);

    ASSERT_EQ(lines.size(), 1u);
    const TLine &line = *lines[0];
    EXPECT_EQ(line.Length, 1);
    // Positions holds one more entry than Length: the left edge of the line, then the right edge
    // of each character. For the lone mark that is 0 and the width of the pilcrow glyph.
    EXPECT_EQ(line.Positions, (std::vector<int32_t>{0, CharWidth(0xB6)}));
    const TCharAttrs &format = DefaultCharAttrs();
    const TSharedFont &font = FontManager().SelectSharedFont(
        FontAttrs(format.Attr), MeasureScale{}.FontHeight(format[caSize]), false, nullptr);
    EXPECT_EQ(line.Ascent, font.Metrics().ascent);
    EXPECT_EQ(line.Descent, font.Descent());
    EXPECT_EQ(line.Height, ToTwips(line.Ascent + line.Descent));
    EXPECT_EQ(line.Flags & kLineIsNew, kLineIsNew);
}

TEST_F(LineFillTest, WordLongerThanTheLineIsCutAfterTheLastCharacterThatFits)
{
    TPar &par = AddPar(std::u16string(60, u'm'));
    std::vector<TLine *> &lines = Layout(par, 1440);

    ASSERT_GT(lines.size(), 2u);
    int32_t total = 0;
    for (const TLine *line : lines) {
        EXPECT_LE(ToTwips(line->Positions.back()), 1440);
        total += line->Length;
    }
    // 60 letters and the paragraph mark make 61, so a character dropped or counted twice at a cut
    // would change the sum.
    EXPECT_EQ(total, 61);
    const TLine &first = *lines[0];
    // One more letter would overflow, which shows that the cut comes as late as it can and not
    // merely early enough.
    EXPECT_GT(ToTwips(first.Positions.back() + CharWidth(u'm')), 1440);
    EXPECT_EQ(lines[1]->StartOffset, first.Length);
    EXPECT_EQ(lines[1]->StartByte, first.ByteLength);
}

TEST_F(LineFillTest, FirstCharacterStaysOnALineTooNarrowForIt)
{
    TPar &par = AddPar(u"mmm");
    std::vector<TLine *> &lines = Layout(par, 10);

    // At 10 twips no letter fits, yet a line takes at least one so that filling moves on. The
    // paragraph mark joins the third letter and does not open a fourth line.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(LineText(*lines[0]), u"m");
    EXPECT_EQ(LineText(*lines[2]), u"m\x02");
}

TEST_F(LineFillTest, SpacesHangPastTheRightEdgeAndTheNextWordStartsTheNewLine)
{
    const std::u16string spaces(60, u' ');
    TPar &par = AddPar(u"aaa" + spaces + u"bbb");
    std::vector<TLine *> &lines = Layout(par, 1440);

    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(LineText(*lines[0]), u"aaa" + spaces);
    // The 60 spaces stay on the line although they pass 1440 twips, so the last position of a line
    // may exceed the width it was laid out for.
    EXPECT_GT(ToTwips(lines[0]->Positions.back()), 1440);
    EXPECT_EQ(LineText(*lines[1]), u"bbb\x02");
}

// "aaaa", the character, then a run that overflows the line: a break opportunity after
// the character ends the first line there, else the run is cut where it overflows.
struct BreakCase
{
    const char16_t *name;
    std::u16string ch;
    bool breaksAfter;
};

TEST_F(LineFillTest, BreakRulesOfTheCharacterSets)
{
    const BreakCase cases[] = {
        {u"space", u" ", true},
        {u"tab", u"\t", true},
        {u"en space", u"\u2002", true},
        {u"ideographic space", u"\u3000", true},
        {u"zero width space", u"\u200B", true},
        {u"hyphen-minus", u"-", true},
        {u"hyphen", u"\u2010", true},
        {u"U+2011", u"\u2011", true},
        {u"en dash", u"\u2013", true},
        {u"em dash", u"\u2014", true},
        {u"horizontal bar", u"\u2015", true},
        {u"optional hyphen", u"\x0F", true},
        {u"ideograph", u"\u4E00", true},
        {u"no-break space code", u"\x0B", false},
        {u"no-break space", u"\u00A0", false},
        {u"narrow no-break space", u"\u202F", false},
        {u"zero width no-break space", u"\uFEFF", false},
        {u"non-breaking hyphen code", u"\x0C", false},
        {u"letter", u"x", false},
        {u"full stop", u".", false},
    };
    for (const BreakCase &c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
        TPar &par = AddPar(u"aaaa" + c.ch + std::u16string(40, u'b'));
        std::vector<TLine *> &lines = Layout(par, 1440);
        ASSERT_GT(lines.size(), 1u);
        // Four letters and the tested character make 5. A length above 5 means that the line ran
        // on into the b's.
        if (c.breaksAfter)
            EXPECT_EQ(lines[0]->Length, 5);
        else
            EXPECT_GT(lines[0]->Length, 5);
        owner.Clear();
    }
}

TEST_F(LineFillTest, LineEndingAtAnOptionalHyphenGrowsByAHyphen)
{
    TPar &par = AddPar(u"aaaa\x0F" + std::u16string(40, u'b'));
    std::vector<TLine *> &lines = Layout(par, 1440);

    ASSERT_EQ(lines[0]->Length, 5);
    // The optional hyphen's cell lies between boundaries 4 and 5 and gets a hyphen's width when
    // the line ends there. The flag checked next stays off, since the hyphen comes from a
    // character in the text.
    EXPECT_EQ(lines[0]->Positions[5] - lines[0]->Positions[4], CharWidth(u'-'));
    EXPECT_EQ(lines[0]->Flags & kLineEndsAtHyphenPoint, 0u);
}

TEST_F(LineFillTest, IdeographsBreakBetweenEachOther)
{
    TPar &par = AddPar(std::u16string(40, u'\u4E00'));
    std::vector<TLine *> &lines = Layout(par, 1440);

    ASSERT_GT(lines.size(), 2u);
    EXPECT_GT(lines[0]->Length, 1);
    EXPECT_LE(ToTwips(lines[0]->Positions.back()), 1440);
}

TEST_F(LineFillTest, LineBreakEndsTheLineAfterItsMark)
{
    // The literal is split because a hex escape takes in all the hex digits that follow: \x07cd
    // would be read as one escape.
    TPar &par = AddPar(u"ab\x07"
                       u"cd");
    std::vector<TLine *> &lines = Layout(par, 9000);

    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(LineText(*lines[0]), u"ab\x07");
    EXPECT_TRUE(lines[0]->EndsWithBreak());
    EXPECT_EQ(LineText(*lines[1]), u"cd\x02");
}

TEST_F(LineFillTest, PageBreakBeforeTheParagraphMarkKeepsTheMarkUnlessTheStoryEnds)
{
    for (bool last : {false, true}) {
        context.lastOfStory = last;
        TPar &par = AddPar(u"ab\x08");
        std::vector<TLine *> &lines = Layout(par, 9000);
        // Inside a story the mark stays behind the break on the same line, which is flagged for
        // it; at the story's end the mark gets a second line of its own.
        ASSERT_EQ(lines.size(), last ? 2u : 1u) << last;
        EXPECT_EQ(lines[0]->Flags & kLineKeepsParMarkAfterPageBreak,
                  last ? 0u : kLineKeepsParMarkAfterPageBreak);
        EXPECT_EQ(LineText(*lines.back()), last ? u"\x02" : u"ab\x08\x02");
        owner.Clear();
    }
}

TEST_F(LineFillTest, ReflowFromALaterLineKeepsTheLinesBefore)
{
    TPar &par = AddPar(u"aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk");
    std::vector<TLine *> &lines = Layout(par, 1440);
    ASSERT_GT(lines.size(), 2u);
    std::vector<std::pair<int32_t, int32_t>> before;
    for (const TLine *line : lines)
        before.emplace_back(line->StartOffset, line->Length);
    TLine *first = lines[0];

    engine->Reflow(par, 1, 1440);

    ASSERT_EQ(par.Lines()[0], first);
    std::vector<std::pair<int32_t, int32_t>> after;
    for (const TLine *line : par.Lines())
        after.emplace_back(line->StartOffset, line->Length);
    EXPECT_EQ(after, before);
}

TEST_F(LineFillTest, FormatChangesCarryIntoTheLineThatStartsAfterThem)
{
    TPar &par = owner.AddPar();
    AppendText(par, u"aaaa ");
    par.AppendCode(caSize, 48);
    AppendText(par, u"bbbb bbbb bbbb bbbb bbbb bbbb bbbb");
    par.AppendCode(icSpecialChar, scParMark);
    std::vector<TLine *> &lines = Layout(par, 2000);

    ASSERT_GT(lines.size(), 1u);
    // FormatIndex leads to the format in force at the line's start. The size code follows "aaaa ",
    // so the first line still starts at the default size and the second at 48 half-points, or 24
    // points.
    EXPECT_EQ(engine->FormatAt(lines[0]->FormatIndex)[caSize], DefaultCharAttrs()[caSize]);
    EXPECT_EQ(engine->FormatAt(lines[1]->FormatIndex)[caSize], 48);
}

TEST_F(LineFillTest, PaginatedLineInfoPutsThePlacementBackOnTheNewLine)
{
    TLine old;
    old.Box = reinterpret_cast<TBox *>(&old);
    old.Top = 420;
    old.IndexInBox = 3;
    old.LineNumber = 7;
    old.Flags = kLineInFlow | kLineTopFixed | kLineEndsAtHyphenPoint | kLineScreenWidthsCurrent;
    const TPaginatedLineInfo info(old);
    TLine line;
    line.Flags = kLineIsNew;

    info.Restore(line);

    EXPECT_EQ(line.Box, old.Box);
    EXPECT_EQ(line.Top, 420);
    EXPECT_EQ(line.IndexInBox, 3);
    EXPECT_EQ(line.LineNumber, 7);
    // The two placement flags are added to what the new line already has; the hyphen and
    // screen-width flags of the old line are left behind.
    EXPECT_EQ(line.Flags, kLineIsNew | kLineInFlow | kLineTopFixed);
}

} // namespace
