/*
 * Checks the line side of a paragraph: finding the line for an offset, creating and returning
 * lines, reflowing, snapshots, indents, border space and list labels. The fixture's layout object
 * supplies lines, takes them back into a pool and records reflow widths, while its owner supplies
 * view mode and list data. Tests set these up first and then ask the paragraph, so results depend
 * on the state of both. Text is written in a notation where {a=b} stands for a single
 * non-character item.
 */
#include "ParTestFixture.h"
#include "document/TBorderSet.h"

#include <gtest/gtest.h>

namespace {

using TParLayoutTest = ParTestFixture;

TEST_F(TParLayoutTest, FindLineSearchesStartsAndSettlesBoundaries)
{
    TPar &par = Par("abcdefghijklmno");
    EXPECT_EQ(par.FindLine(3, 0, false), -1);
    // The lines start at offsets 0, 5 and 10.
    layout.MakeLines(par, {5, 5, 5});
    const struct
    {
        int32_t offset, hint;
        bool preferPrevious, previousEndsWithBreak;
        int32_t line;
    } cases[] = {
        {0, 0, false, false, 0},  {3, 0, false, false, 0},  {7, 0, false, false, 1},
        {14, 0, false, false, 2}, {20, 0, false, false, 2}, {5, 0, false, false, 0},
        {5, 0, false, true, 1},   {5, 0, true, true, 0},    {5, 1, true, false, 1},
        {10, 2, false, false, 2},
    };
    for (const auto &c : cases) {
        for (TLine *line : par.Lines())
            line->EndsWithBreak = c.previousEndsWithBreak;
        EXPECT_EQ(par.FindLine(c.offset, c.hint, c.preferPrevious), c.line)
            << c.offset << " hint " << c.hint;
    }
}

TEST_F(TParLayoutTest, NewLineContinuesBehindTheLastLine)
{
    TPar &par = Par("abcdefgh");
    TLine *first = par.NewLine();
    EXPECT_EQ(first->Span.StartByte, 0);
    EXPECT_EQ(first->Span.StartOffset, 0);
    EXPECT_EQ(first->Flags, 0x10u);
    EXPECT_EQ(first->FormatIndex, 7);
    EXPECT_EQ(first->Par, &par);
    // Bytes and characters get different lengths, so a mix-up of the two start positions would
    // show in the next line.
    first->Span.ByteLength = 6;
    first->Span.Length = 3;
    par.Lines().push_back(first);
    TLine *second = par.NewLine();
    EXPECT_EQ(second->Span.StartByte, 6);
    EXPECT_EQ(second->Span.StartOffset, 3);
    // NewLine does not add the line to the paragraph, so this one has to be handed back
    // separately.
    layout.ReleaseLine(second);
}

TEST_F(TParLayoutTest, ResetLayoutReturnsLinesAndReflowsWithinTheRightIndent)
{
    TPar &par = Par("ab{2=1}{2=0}c");
    layout.MakeLines(par, {1, 2});
    par.SetFlags(kParLaidOut | kParNormalized);
    // Without reflow the paragraph ends up with no lines: both go to the pool, and the laid-out
    // and normalized flags are cleared.
    par.ResetLayout(false, 0);
    EXPECT_EQ(par.LineCount(), 0);
    EXPECT_EQ(layout.pool.size(), 2u);
    EXPECT_EQ(par.Flags() & (kParLaidOut | kParNormalized), 0);

    const struct
    {
        // The width is 9360 minus the right indent: 720 gives 8640 and -720 gives 10080. View
        // modes 1 and 2 ignore a negative indent and stay at 9360.
        int32_t viewMode, rightIndent, width;
    } cases[] = {
        {0, 720, 8640}, {0, -720, 10080}, {1, -720, 9360}, {2, -720, 9360}, {3, -720, 10080}};
    for (const auto &c : cases) {
        owner.viewMode = c.viewMode;
        par.Attrs().RightIndent = static_cast<int16_t>(c.rightIndent);
        par.ResetLayout(true, 9360);
        EXPECT_EQ(layout.reflowWidths.back(), c.width) << c.viewMode << " " << c.rightIndent;
    }
    EXPECT_EQ(ToNotation(par.Text()), "abc");
    EXPECT_EQ(par.LineCount(), 1);
    EXPECT_TRUE(par.Flags() & kParLaidOut);
    // Being laid out is not enough to count as placed; the line must also be in a box.
    EXPECT_FALSE(par.IsPlaced());
    par.Lines()[0]->InBox = true;
    EXPECT_TRUE(par.IsPlaced());
}

TEST_F(TParLayoutTest, SnapshotPutsTextLengthFlagsAndLinesBack)
{
    TPar &par = Par("abc{23=2}");
    layout.MakeLines(par, {4});
    // Remembers the line itself, since restoring must bring back the same object and not an equal
    // one.
    TLine *saved = par.Lines()[0];
    par.SetFlags(kParLaidOut | kParNormalized);
    TParSnapshot snapshot;
    // Returns the flags from before the call. The lines move into the snapshot, so the paragraph
    // loses its laid-out flag but stays normalized.
    EXPECT_EQ(par.SaveSnapshot(snapshot), kParLaidOut | kParNormalized);
    EXPECT_EQ(par.LineCount(), 0);
    EXPECT_EQ(par.Flags(), kParNormalized);

    par.AppendText(u"xyz");
    layout.MakeLines(par, {7});
    par.RestoreSnapshot(snapshot);
    EXPECT_EQ(ToNotation(par.Text()), "abc{23=2}");
    EXPECT_EQ(par.Length(), 4);
    EXPECT_EQ(par.Flags(), kParLaidOut | kParNormalized);
    ASSERT_EQ(par.LineCount(), 1);
    EXPECT_EQ(par.Lines()[0], saved);
    // Only the line made after the snapshot was released to the pool; the saved one is in use
    // again.
    EXPECT_EQ(layout.pool.size(), 1u);
}

TEST_F(TParLayoutTest, IndentPixelsAddTheFirstLineIndentOnlyToTheFirstLine)
{
    TPar &par = Par("{23=8}abc");
    par.Attrs().LeftIndent = 1440;
    par.Attrs().FirstIndent = 360;
    // 96 dpi: 16 * 96 / 1440 sixteenths of a pixel per twip.
    EXPECT_EQ(par.GetIndentPixels(0), 1920);
    EXPECT_EQ(par.GetIndentPixels(1), 1920);
    EXPECT_EQ(par.GetIndentPixels(2), 1536);
}

TEST_F(TParLayoutTest, DraftViewsKeepHangingTextRightOfTheEdge)
{
    TPar &par = Par("abc");
    par.Attrs().LeftIndent = 0;
    par.Attrs().FirstIndent = -360;
    int32_t hanging = par.GetIndentPixels(0);
    EXPECT_LT(hanging, 0);
    EXPECT_EQ(par.GetIndentPixels(1), 0);
    // In this view the paragraph shifts right by the hanging amount, 360 twips or 384 sixteenths:
    // the first line moves from -384 to 0 and the others from 0 to 384. A list label is exempt and
    // keeps its negative indent.
    owner.viewMode = 1;
    EXPECT_EQ(par.GetIndentPixels(0), 0);
    EXPECT_EQ(par.GetIndentPixels(1), -hanging);
    par.SetFlags(kParIsListLabel);
    EXPECT_EQ(par.GetIndentPixels(0), hanging);
}

TEST_F(TParLayoutTest, BorderSpaceBelowUsesBetweenLineInsideTheGroup)
{
    TBorderSet set;
    ResetBorderSet(set);
    set.Lines[bsTop] = {10, kSingleBorderLine, 0, 30, {}};
    set.Lines[bsBottom] = {20, kSingleBorderLine, 0, 40, {}};
    set.Lines[bsBetween] = {10, kSingleBorderLine, 0, 0, {}};
    // Interned before the set is changed, so the two indexes name sets that differ only in the
    // between line.
    auto bordered = static_cast<int16_t>(InternBorderSet(set));
    set.Lines[bsBetween].Type = kNoBorderLine;
    auto noBetween = static_cast<int16_t>(InternBorderSet(set));

    TPar *pars[4];
    for (TPar *&par : pars)
        par = &Par("a{23=2}");
    pars[0]->Attrs().BorderSet = bordered;
    pars[1]->Attrs().BorderSet = bordered;
    pars[2]->Attrs().BorderSet = noBetween;
    pars[3]->Attrs().BorderSet = noBetween;
    // The between line takes the top line's spacing when the set is interned.
    EXPECT_EQ(pars[0]->GetBorderSpaceBelow(), 10 + 30);
    // The next paragraph has another border set, so the group ends here and the bottom line
    // counts, 20 + 40. Inside the second group there is no between line, hence 0 for the paragraph
    // after this.
    EXPECT_EQ(pars[1]->GetBorderSpaceBelow(), 20 + 40);
    EXPECT_EQ(pars[2]->GetBorderSpaceBelow(), 0);
    EXPECT_EQ(pars[3]->GetBorderSpaceBelow(), 20 + 40);
    pars[3]->SetFlags(kParIsListLabel);
    EXPECT_EQ(pars[3]->GetBorderSpaceBelow(), 0);
    EXPECT_EQ(Par("a").GetBorderSpaceBelow(), 0);
}

TEST_F(TParLayoutTest, ListLabelTextDropsTheFollowCharacter)
{
    TPar &item = Par("Item{23=2}");
    auto *label = new TPar(&owner);
    AppendNotation(*label, "1.{23=9}");
    label->SetFlags(kParIsListLabel);
    item.SetLabelPar(label);
    EXPECT_TRUE(item.HasListLabel());
    // The label paragraph alone is not enough: without a list number the text is empty.
    EXPECT_EQ(item.GetListLabelText(), u"");

    item.Attrs().List = 3;
    owner.numberedLists = {3};
    // The label's own closing {23=9} is dropped and the follow character put in its place: a space
    // for 0, a tab for 2. The row with 1 uses an item without text and expects the bare label.
    const struct
    {
        int32_t follow;
        const char *text;
        std::u16string label;
    } cases[] = {{0, "Item{23=2}", u"1. "}, {1, "{23=2}", u"1."}, {2, "Item{23=2}", u"1.\t"}};
    for (const auto &c : cases) {
        owner.followChar = c.follow;
        item.MutableText().Clear();
        // The length is kept apart from the text, so both must be reset before new text is
        // appended.
        item.SetLength(0);
        AppendNotation(item, c.text);
        EXPECT_EQ(item.GetListLabelText(), c.label) << c.follow;
    }
    // One label update for each call in the loop; the earlier call without a list made none.
    EXPECT_EQ(owner.labelUpdates, 3);
}

} // namespace
