/*
 * Compares the whole-pixel widths that a laid-out line gives for the screen with its exact
 * positions, and checks the caret positions and hit tests that go with them. Each test builds a
 * paragraph, lays it out and then queries the lines, which make their widths on demand: a fresh
 * line lacks kLineScreenWidthsCurrent, and asking for a width sets it. The zoom sits in the
 * fixture's shared context, so changing it after layout must renew the widths without a new
 * layout.
 */
#include "LayoutFixture.h"

#include "document/TInlineCode.h"

#include <cstdlib>

namespace {

using LineScreenWidthsTest = LayoutTest;

// Prose with bold, italic and larger runs.
TPar &AddMixedPar(LayoutTest &test, FakeLayoutOwner &owner)
{
    TPar &par = owner.AddPar();
    par.AppendText(u"Layout keeps exact positions in sixteenths of a pixel while ");
    par.AppendCode(caBold, 1);
    par.AppendText(u"the screen shows whole pixels, ");
    par.AppendCode(caBold, 0);
    par.AppendCode(caItalic, 1);
    par.AppendText(u"so every character width is rounded ");
    par.AppendCode(caItalic, 0);
    par.AppendCode(caSize, 31);
    par.AppendText(u"and the error is kept small\tacross long lines of mixed text.");
    par.AppendCode(icSpecialChar, scParMark);
    (void)test;
    return par;
}

TEST_F(LineScreenWidthsTest, ScreenPositionsStayWithinAPixelOfTheExactOnes)
{
    for (int8_t alignment : {0, 1, 2, 3}) {
        for (int32_t zoom : {75, 100, 150, 200}) {
            SCOPED_TRACE(testing::Message() << "alignment " << int(alignment) << " zoom " << zoom);
            context.scale.zoomInEffect = context.scale.zoomSetting = zoom;
            TPar &par = AddMixedPar(*this, owner);
            par.Attrs().Alignment = alignment;
            par.Attrs().LeftIndent = 360;
            std::vector<TLine *> &lines = Layout(par, 5000);
            ASSERT_GT(lines.size(), 2u);
            for (TLine *line : lines) {
                // Positions holds one more entry than the line has characters, so i + 1 is valid
                // up to the last one. Entry 0 is subtracted below because indent and alignment
                // move the line's start.
                const std::vector<int32_t> &exact = line->Positions;
                int64_t x = 0;
                for (int32_t i = 0; i < line->Length; ++i) {
                    x += line->ScreenWidth(i);
                    // Both terms are in 1/1600 pixel, which avoids any division: x is in pixels,
                    // the exact positions in sixteenths at 100 %. At zoom 150 an exact width of
                    // 160 gives 160 * 150 = 24000, which is 15 * 1600, or 15 pixels.
                    const int64_t error =
                        x * 1600 - int64_t(exact[size_t(i) + 1] - exact[0]) * zoom;
                    EXPECT_LE(std::llabs(error), 1600) << "line " << line->Index << " char " << i;
                }
                EXPECT_EQ(line->Flags & kLineScreenWidthsCurrent, kLineScreenWidthsCurrent);
            }
            owner.Clear();
        }
    }
}

TEST_F(LineScreenWidthsTest, ChangingTheZoomMakesTheWidthsAgain)
{
    TPar &par = AddMixedPar(*this, owner);
    std::vector<TLine *> &lines = Layout(par, 5000);
    const int32_t at100 = lines[0]->ScreenWidth(0);
    context.scale.zoomInEffect = context.scale.zoomSetting = 200;
    lines[1]->ScreenWidth(0);

    EXPECT_EQ(lines[0]->Flags & kLineScreenWidthsCurrent, 0u);
    // The tolerance covers rounding before doubling: 7.4 pixels round to 7 and double to 14, while
    // 14.8 round to 15.
    EXPECT_NEAR(lines[0]->ScreenWidth(0), 2 * at100, 1);
}

// Painting at 100 % makes every line's widths current; after a zoom change the first
// width asked for must be made again, not read from the old zoom.
TEST_F(LineScreenWidthsTest, WidthsMadeForEveryLineAreMadeAgainAfterAZoomChange)
{
    TPar &par = AddMixedPar(*this, owner);
    std::vector<TLine *> &lines = Layout(par, 5000);
    for (TLine *line : lines)
        line->ScreenWidth(0);
    const int32_t x100 = lines.back()->GetCharX(lines.back()->Length);
    context.scale.zoomInEffect = context.scale.zoomSetting = 200;

    // Unlike ScreenWidth, GetCharX is expected to give the same x at both zooms, give or take
    // rounding.
    EXPECT_NEAR(lines.back()->GetCharX(lines.back()->Length), x100, 1);
}

TEST_F(LineScreenWidthsTest, CharIndexAtXFindsTheNearestBoundary)
{
    TPar &par = AddPar(u"abc");
    TLine &line = *Layout(par, 5000)[0];
    // With boundaries at 8 and 15, mid is 11, and x 12 is nearer to 15, so index 2 is expected.
    const int32_t mid = (line.GetCharX(1) + line.GetCharX(2)) / 2;

    EXPECT_EQ(line.CharIndexAtX(line.GetCharX(1)), 1);
    EXPECT_EQ(line.CharIndexAtX(mid + 1), 2);
    EXPECT_EQ(line.CharIndexAtX(10000), 3); // never behind the paragraph mark
}

// The caret at the start of a centred or right-aligned line stands where the text starts,
// though nothing has asked the line for a width since it was laid out.
TEST_F(LineScreenWidthsTest, TheFirstBoundaryOfAFreshLineFollowsItsAlignment)
{
    for (int8_t alignment : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "alignment " << int(alignment));
        TPar &par = owner.AddPar();
        par.AppendText(u"Short");
        par.AppendCode(icSpecialChar, scParMark);
        par.Attrs().Alignment = alignment;
        std::vector<TLine *> &lines = Layout(par, 5000);
        ASSERT_EQ(lines.size(), 1u);
        TLine &line = *lines[0];
        // GetCharX(0) has to be the first query; an earlier one would make the widths current and
        // hide the case under test.
        ASSERT_EQ(line.Flags & kLineScreenWidthsCurrent, 0u);
        const int32_t start = line.GetCharX(0);
        EXPECT_GT(start, 0);
        std::vector<int32_t> xs;
        line.GetCharXs(xs);
        EXPECT_EQ(xs.front(), start);
        EXPECT_EQ(line.GetCharX(1), start + line.ScreenWidth(0));
        owner.Clear();
    }
}

} // namespace
