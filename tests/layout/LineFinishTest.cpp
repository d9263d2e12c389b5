/*
 * Checks how line spacing, space before and after, and alignment change the height and the
 * boundary positions of lines. The alignment tests lay out the same text twice, once left-aligned,
 * and work out the expected positions from the plain line, so both must break at the same places.
 * Heights are compared in twips and positions in measuring units. A paragraph's attributes have to
 * be set before its Layout call.
 */
#include "LayoutFixture.h"

#include "document/TInlineCode.h"

namespace {

using LineFinishTest = LayoutTest;

constexpr char16_t kProse[] = u"The quick brown fox jumps over the lazy dog while the cat "
                              u"watches from a sunny windowsill and yawns.";

// A paragraph whose second half is set in 36 points.
TPar &AddMixedSizePar(LayoutTest &, FakeLayoutOwner &owner)
{
    TPar &par = owner.AddPar();
    par.AppendText(u"small words on the first lines ");
    par.AppendCode(caSize, 72);
    par.AppendText(u"LARGE WORDS LATER");
    par.AppendCode(icSpecialChar, scParMark);
    return par;
}

TEST_F(LineFinishTest, ExactSpacingGivesEveryLineThatHeight)
{
    TPar &par = AddMixedSizePar(*this, owner);
    par.Attrs().LineMultiple = 0;
    // With LineMultiple at 0 the sign of LineSpacing picks the rule: -300 fixes the height at 300
    // twips even under 36-point text, while a positive value is a minimum.
    par.Attrs().LineSpacing = -300;
    std::vector<TLine *> &lines = Layout(par, 2500);

    ASSERT_GT(lines.size(), 2u);
    for (const TLine *line : lines)
        EXPECT_EQ(line->Height, 300);
}

TEST_F(LineFinishTest, AtLeastSpacingIsAMinimum)
{
    TPar &par = AddMixedSizePar(*this, owner);
    par.Attrs().LineMultiple = 0;
    par.Attrs().LineSpacing = 300;
    std::vector<TLine *> &lines = Layout(par, 2500);

    ASSERT_GT(lines.size(), 2u);
    // The small first line is raised to 300; the 36-point last line needs more and keeps its
    // natural height.
    EXPECT_EQ(lines.front()->Height, 300);
    EXPECT_GT(lines.back()->Height, 300);
    EXPECT_EQ(lines.back()->Height, ToTwips(lines.back()->Ascent + lines.back()->Descent));
}

TEST_F(LineFinishTest, MultipleSpacingAddsTheTextHeightPerLine)
{
    TPar &single = AddPar(kProse);
    TPar &twice = AddPar(kProse);
    twice.Attrs().LineSpacing = 480;
    std::vector<TLine *> &a = Layout(single, 2500);
    std::vector<TLine *> &b = Layout(twice, 2500);

    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]->Height, ToTwips(a[i]->Ascent + a[i]->Descent));
        // A spacing of 480 comes to two lines here: the single-spaced height plus one more text
        // height.
        EXPECT_EQ(b[i]->Height, a[i]->Height + ToTwips(b[i]->TextAscent + b[i]->Descent));
    }
}

TEST_F(LineFinishTest, SpaceBeforeGoesToTheFirstLineAndSpaceAfterToTheLast)
{
    TPar &par = AddPar(kProse);
    par.SpaceBeforeInEffect = 120;
    par.SpaceAfterInEffect = 240;
    std::vector<TLine *> &lines = Layout(par, 2500);

    ASSERT_GT(lines.size(), 2u);
    auto natural = [](const TLine *line) { return ToTwips(line->Ascent + line->Descent); };
    EXPECT_EQ(lines[0]->Height, natural(lines[0]) + 120);
    EXPECT_EQ(lines[1]->Height, natural(lines[1]));
    EXPECT_EQ(lines.back()->Height, natural(lines.back()) + 240);
}

TEST_F(LineFinishTest, CentredAndRightLinesShareOutTheFreeWidth)
{
    for (int32_t alignment : {1, 2}) {
        TPar &left = AddPar(u"centre me");
        TPar &aligned = AddPar(u"centre me");
        aligned.Attrs().Alignment = int8_t(alignment);
        const TLine &plain = *Layout(left, 4000)[0];
        const TLine &moved = *Layout(aligned, 4000)[0];
        // Boundary 9 is the right edge of the last letter, so the paragraph mark's cell does not
        // count as text to be aligned.
        const int32_t free = FromTwips(4000) - plain.Positions[9];
        const int32_t shift = alignment == 1 ? free / 2 : free;
        for (size_t i = 0; i < plain.Positions.size(); ++i)
            EXPECT_EQ(moved.Positions[i], plain.Positions[i] + shift) << alignment << " " << i;
        owner.Clear();
    }
}

// Counted spaces take equal shares of the free width; leading spaces, trailing spaces and
// a non-breaking space before punctuation take none.
TEST_F(LineFinishTest, JustificationCountsTheSpacesBetweenWords)
{
    const std::u16string text = u"  aa bb\x0B"
                                u"cc dd\x0B. ee ff gg hh ii jj kk ll mm nn oo pp";
    TPar &left = AddPar(text);
    TPar &justified = AddPar(text);
    justified.Attrs().Alignment = 3;
    const TLine &plain = *Layout(left, 2000)[0];
    const TLine &line = *Layout(justified, 2000)[0];
    ASSERT_EQ(plain.Length, line.Length);

    const std::u16string chars = LineText(line);
    ASSERT_NE(chars.find(u"\x0B."), std::u16string::npos);
    const int32_t last = int32_t(chars.find_last_not_of(u' '));
    std::vector<int32_t> counted;
    // Starts at 2 to pass the leading spaces. In this text the characters at 4, 7, 10 and 15
    // count, while the non-breaking space at 13 does not, as a full stop follows it.
    for (int32_t i = 2; i <= last; ++i)
        if (chars[size_t(i)] == u' ' || (chars[size_t(i)] == 0x0B && chars[size_t(i) + 1] != u'.'))
            counted.push_back(i);
    const int64_t free = FromTwips(2000) - plain.Positions[size_t(last) + 1];
    const int64_t count = int64_t(counted.size());
    // Rounds the running total k * free / count to the nearest unit instead of rounding space by
    // space, so the last share is exactly free. With 10 units over 4 spaces the totals are 3, 5, 8
    // and 10.
    auto share = [&](int64_t k) { return int32_t((2 * k * free + count) / (2 * count)); };
    int64_t k = 0;
    for (int32_t i = 0; i < line.Length; ++i) {
        // A space is counted before its right edge is compared, because its own cell grows. After
        // the last counted space k stays at count, so trailing spaces move but do not widen.
        if (k < count && counted[size_t(k)] == i)
            ++k;
        EXPECT_EQ(line.Positions[size_t(i) + 1], plain.Positions[size_t(i) + 1] + share(k)) << i;
    }
    EXPECT_EQ(line.Positions[size_t(last) + 1], FromTwips(2000));
}

TEST_F(LineFinishTest, LastLineOfAJustifiedParagraphStaysLeftAligned)
{
    TPar &par = AddPar(kProse);
    par.Attrs().Alignment = 3;
    std::vector<TLine *> &lines = Layout(par, 2500);
    TPar &left = AddPar(kProse);
    std::vector<TLine *> &plain = Layout(left, 2500);

    ASSERT_EQ(lines.size(), plain.size());
    EXPECT_EQ(lines.back()->Positions, plain.back()->Positions);
    // Rules out a paragraph that was not justified at all, for which the check above would hold
    // too.
    EXPECT_NE(lines.front()->Positions, plain.front()->Positions);
}

} // namespace
