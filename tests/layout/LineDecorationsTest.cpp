/*
 * Paints single lines into a test image and reads the pixels back to check underlines, spelling
 * marks, highlights, field shading, borders and bar tabs. Each test builds a paragraph, lays it
 * out, paints the line and compares the inked rows or columns with positions worked out from the
 * font's ascent, the character positions or twips at 15 to the pixel. Many paragraphs hold only
 * spaces, so that the ink found belongs to the decoration and not to letters.
 */
#include "LinePaintFixture.h"

#include "document/BorderLineType.h"
#include "document/TBorderSet.h"
#include "document/TInlineCode.h"
#include "foundation/TTabManager.h"
#include "foundation/fonts/TFontManager.h"
#include "layout/lines/TLine.h"
#include "layout/lines/UnderlineGeometry.h"
#include "platform/MulDiv.h"

#include <algorithm>

namespace {

class LineDecorationsTest : public LinePaintTest
{
protected:
    // The ascent of the default face at 36 pt (or the size given), pixels.
    static int32_t Ascent(int32_t halfPoints = 72)
    {
        // Half points become pixels at 96 DPI by 96 / 144, so 72 half points give a height of 48,
        // passed negated.
        TCharAttrs format = DefaultCharAttrs();
        format[caSize] = halfPoints;
        return FontManager()
            .SelectSharedFont(FontAttrs(format.Attr), -platform::MulDiv(halfPoints, 96, 144), false,
                              nullptr)
            .Metrics()
            .ascent;
    }
    // The box spans the characters from up to but not including to, over the full height of the
    // line. Its right and bottom edges are exclusive, as in the loops below.
    platform::PixelRect LineBox(TLine &line, int32_t from, int32_t to)
    {
        return {XOf(line, from), kTop, XOf(line, to), kTop + line.GetPixelHeight()};
    }
    struct Run
    {
        std::vector<std::pair<uint8_t, uint32_t>> codes;
        std::u16string_view text;
    };
    // A 36-point paragraph of runs, each opened by its codes.
    TPar &Runs(std::initializer_list<Run> runs)
    {
        TPar &par = paintOwner.AddPar();
        par.AppendCode(caSize, 72);
        // Codes stay in force until another replaces them, so a later run lists only what changes.
        // A run's own caSize likewise overrides the 36 points set above.
        for (const Run &run : runs) {
            for (const auto &[code, value] : run.codes)
                par.AppendCode(code, value);
            par.AppendText(run.text);
        }
        par.AppendCode(icSpecialChar, scParMark);
        return par;
    }
};

TEST_F(LineDecorationsTest, UnderlineBarsSitWhereTheTableSays)
{
    for (int32_t style : {1, 3, 6}) {
        paintOwner.Clear();
        TPar &par = BigPar(u"      ", {{caUnderline, style}});
        TLine &line = LineOf(par);
        PaintLine(line);

        const int32_t a = Ascent();
        const UnderlineShape shape = UnderlineShapeFor(style, a, false, 4);
        const int32_t top = BaselineOf(line) + shape.Offset;
        std::vector<int32_t> expected;
        for (int32_t y = top; y < top + shape.Thickness; ++y)
            expected.push_back(y);
        // A SecondGap of zero means a single bar, and the loop then adds nothing. Otherwise the
        // second bar has the same thickness and starts SecondGap rows below the top of the first.
        for (int32_t y = top + shape.SecondGap;
             shape.SecondGap && y < top + shape.SecondGap + shape.Thickness; ++y)
            expected.push_back(y);
        EXPECT_EQ(InkRows(LineBox(line, 0, 6)), expected) << "style " << style;
        // The bar must be unbroken, with ink in each pixel column of the six spaces.
        EXPECT_EQ(InkColumns(LineBox(line, 0, 6)).size(), size_t(XOf(line, 6) - XOf(line, 0)))
            << "style " << style;
    }
}

TEST_F(LineDecorationsTest, DotsKeepTheirRhythmAcrossRuns)
{
    // A second run in another colour, so the two are not merged.
    TPar &par = Runs({{{{caUnderline, 4}, {caUnderlineColor, 0x0000FF}}, u"   "},
                      {{{caUnderlineColor, 0x00FF00}}, u"    "}});
    TLine &line = LineOf(par);
    PaintLine(line);

    const UnderlineShape shape = UnderlineShapeFor(4, Ascent(), false, 4);
    const int32_t row = BaselineOf(line) + shape.Offset;
    const int32_t dot = shape.Segments[0].length;
    int32_t red = 0;
    int32_t green = 0;
    for (int32_t x = XOf(line, 0); x < XOf(line, 7); ++x) {
        const uint32_t pixel = Pixel(x, row);
        // The pattern is tied to the absolute x and not to the start of a run. With a period of 4
        // and a dot of 2, for instance, x 100 and 101 would be inked and 102 and 103 bare,
        // wherever the colour changes.
        EXPECT_EQ(pixel != kPaintWhite, x % shape.Period < dot) << "x " << x;
        red += pixel == 0x0000FF;
        green += pixel == 0x00FF00;
    }
    // Both colours must turn up, or the rhythm could have passed with the whole line painted as
    // one run.
    EXPECT_GT(red, 0);
    EXPECT_GT(green, 0);
}

TEST_F(LineDecorationsTest, AdjacentRunsOfOneLookShareTheLargerUnderline)
{
    // Only the size differs, 12 against 36 points. The small run must take over both the position
    // and the thickness of the large run's underline, so that no step shows where they meet.
    TPar &par = Runs({{{{caUnderline, 1}, {caSize, 24}}, u"   "}, {{{caSize, 72}}, u"   "}});
    TLine &line = LineOf(par);
    PaintLine(line);

    const std::vector<int32_t> small = InkRows(LineBox(line, 0, 3));
    const std::vector<int32_t> large = InkRows(LineBox(line, 3, 6));
    EXPECT_EQ(small, large);
    EXPECT_EQ(int32_t(large.size()), UnderlineShapeFor(1, Ascent(), false, 4).Thickness);
}

TEST_F(LineDecorationsTest, WordsOnlyLeavesTheSpacesBare)
{
    TPar &par = BigPar(u"ab  cd", {{caUnderline, 2}});
    TLine &line = LineOf(par);
    PaintLine(line);

    // Style 2 is measured with the shape of style 1, since it is the same bar left out under
    // spaces. One row is enough, and the letters a to d have no descenders to disturb it.
    const int32_t row = BaselineOf(line) + UnderlineShapeFor(1, Ascent(), false, 4).Offset;
    auto underlined = [&](int32_t from, int32_t to) {
        int32_t count = 0;
        for (int32_t x = XOf(line, from); x < XOf(line, to); ++x)
            count += IsInk(x, row);
        return count;
    };
    // The count equals the full width of the word, so the bar also runs through the space between
    // its letters.
    EXPECT_EQ(underlined(0, 2), XOf(line, 2) - XOf(line, 0));
    EXPECT_EQ(underlined(2, 4), 0);
    EXPECT_EQ(underlined(4, 6), XOf(line, 6) - XOf(line, 4));
}

TEST_F(LineDecorationsTest, MisspellingsGetAZigZagBelowTheBaseline)
{
    TPar &par = BigPar(u"      ");
    // The mark covers characters 1 to 4, its end being exclusive. Characters 0 and 5 stay
    // unmarked.
    par.AddSpellMark(1, 5, 0x0000FF);
    par.MarkSpellChecked(0, par.Length());
    paint.view.UnderlineMisspellings = true;
    TLine &line = LineOf(par);
    PaintLine(line);

    const int32_t base = BaselineOf(line) + 2; // two line units below the baseline
    const int32_t offsets[] = {0, -1, 0, 1};   // period 4 from the line's left edge
    for (int32_t x = XOf(line, 1); x < XOf(line, 5) - 1; ++x) {
        // One pixel column is examined at a time, and it must hold exactly one red row. At 13
        // pixels from kLeft, 13 % 4 is 1, so the mark sits one row above base.
        const std::vector<int32_t> rows = InkRows({x, kTop, x + 1, kTop + line.GetPixelHeight()},
                                                  [](uint32_t pixel) { return pixel == 0x0000FF; });
        ASSERT_EQ(rows.size(), 1u) << "x " << x;
        EXPECT_EQ(rows[0], base + offsets[(x - kLeft) % 4]) << "x " << x;
    }
    EXPECT_TRUE(InkColumns(LineBox(line, 0, 1)).empty());

    // The same line is painted again without a new layout, so the switch has to take effect at
    // painting time.
    paint.view.UnderlineMisspellings = false;
    PaintLine(line);
    EXPECT_TRUE(InkColumns(LineBox(line, 0, 6)).empty());
}

TEST_F(LineDecorationsTest, HighlightSpansFillTheirCharactersOnly)
{
    // The automatic colour in the third run ends the highlight, leaving characters 2 to 4 yellow.
    TPar &par = Runs({{{}, u"  "},
                      {{{caHighlight, 0x00FFFF}}, u"   "},
                      {{{caHighlight, uint32_t(kAutoColor)}}, u"  "}});
    TLine &line = LineOf(par);
    PaintLine(line);

    auto yellow = [](uint32_t pixel) { return pixel == 0x00FFFF; };
    const std::vector<int32_t> columns = InkColumns(LineBox(line, 0, 7), yellow);
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ(columns.front(), XOf(line, 2));
    EXPECT_EQ(columns.back(), XOf(line, 5) - 1);
    // A highlight fills the whole height of the line, not just that of the letters.
    EXPECT_EQ(int32_t(InkRows(LineBox(line, 2, 5), yellow).size()), line.GetPixelHeight());
}

TEST_F(LineDecorationsTest, FieldsAreShadedExceptSymbolAndHyperlinkFields)
{
    struct Case
    {
        uint8_t type;
        bool shaded;
    };
    // The same text is tried with three field types, of which 57 and 88 must stay unshaded.
    for (const Case &c : {Case{3, true}, Case{57, false}, Case{88, false}}) {
        paintOwner.Clear();
        TPar &par = paintOwner.AddPar();
        par.AppendText(u"ab");
        par.AppendCode(icFieldBegin, FieldHandle(fkCode, c.type));
        par.AppendText(u"cd");
        par.AppendCode(icFieldEnd, FieldHandle(fkCode, c.type));
        par.AppendText(u"ef");
        par.AppendCode(icSpecialChar, scParMark);
        par.NormalizeCodes();
        paint.view.FieldShading = 2;
        TLine &line = LineOf(par);
        PaintLine(line, kPaintBackground);

        auto silver = [](uint32_t pixel) { return pixel == 0xC0C0C0; };
        const std::vector<int32_t> columns = InkColumns(LineBox(line, 0, 6), silver);
        if (!c.shaded) {
            EXPECT_TRUE(columns.empty()) << int(c.type);
            continue;
        }
        ASSERT_FALSE(columns.empty()) << int(c.type);
        // Field codes take up no character position, so "cd" is at offsets 2 and 3 and the shading
        // runs from the left of c to the right of d.
        EXPECT_EQ(columns.front(), XOf(line, 2));
        EXPECT_EQ(columns.back(), XOf(line, 4) - 1);
    }
}

TEST_F(LineDecorationsTest, ShadingAndBordersFillTheParagraphFrame)
{
    TBorderSet set;
    ResetBorderSet(set);
    for (TBorderSide side : {bsLeft, bsTop, bsRight, bsBottom}) {
        set.Lines[side].Type = 1;
        set.Lines[side].Width = 45; // 3 px
        set.Lines[side].Spacing = 0;
        set.Lines[side].Color = 0x0000FF;
    }
    TPar &par = paintOwner.AddPar();
    par.AppendText(u"boxed");
    par.AppendCode(icSpecialChar, scParMark);
    // The paragraph stores only the number of the interned set. Borders and indents are set before
    // Layout because both affect the line that it builds.
    par.Attrs().BorderSet = int16_t(InternBorderSet(set));
    par.Attrs().Shading = 0x00FF00;
    par.Attrs().LeftIndent = 150;  // 10 px
    par.Attrs().RightIndent = 300; // 20 px
    std::vector<TLine *> &lines = Layout(par, 3000);
    TLine &line = *lines[0];
    PaintLine(line);

    const int32_t height = line.GetPixelHeight();
    // The rules stand outside the indents: the left one starts at 10 - 3 = 7 pixels from kLeft,
    // and the right one ends before 183, which is the 200 pixels of 3000 twips less 20 plus 3.
    const int32_t left = kLeft + 10 - 3;
    const int32_t right = kLeft + 200 - 20 + 3;
    auto red = [](uint32_t pixel) { return pixel == 0x0000FF; };
    auto green = [](uint32_t pixel) { return pixel == 0x00FF00; };
    // A single row at mid-height crosses only the left and right rules, and a single column at 100
    // pixels only the top and bottom ones. The latter lie within the line's own height.
    EXPECT_EQ(InkColumns({kLeft, kTop + height / 2, kLeft + 250, kTop + height / 2 + 1}, red),
              (std::vector<int32_t>{left, left + 1, left + 2, right - 3, right - 2, right - 1}));
    EXPECT_EQ(InkRows({kLeft + 100, kTop, kLeft + 101, kTop + height}, red),
              (std::vector<int32_t>{kTop, kTop + 1, kTop + 2, kTop + height - 3, kTop + height - 2,
                                    kTop + height - 1}));
    // These are the first pixels inside the rules at two opposite corners, so the shading must
    // reach right up to the border.
    EXPECT_TRUE(green(Pixel(left + 3, kTop + 3)));
    EXPECT_TRUE(green(Pixel(right - 4, kTop + height - 4)));
}

// A double rule is two bars as thick as its width with a gap as wide between them, the
// inner one towards the text.
TEST_F(LineDecorationsTest, DoubleBordersAreTwoBars)
{
    TBorderSet set;
    ResetBorderSet(set);
    for (TBorderSide side : {bsTop, bsBottom}) {
        set.Lines[side].Type = int32_t(TBorderLineType::Double);
        set.Lines[side].Width = 30; // 2 px
        set.Lines[side].Spacing = 0;
        set.Lines[side].Color = 0x0000FF;
    }
    TPar &par = paintOwner.AddPar();
    par.AppendText(u"ruled");
    par.AppendCode(icSpecialChar, scParMark);
    par.Attrs().BorderSet = int16_t(InternBorderSet(set));
    std::vector<TLine *> &lines = Layout(par, 3000);
    TLine &line = *lines[0];
    PaintLine(line);

    const int32_t bottom = kTop + line.GetPixelHeight();
    auto red = [](uint32_t pixel) { return pixel == 0x0000FF; };
    // With 2-pixel bars each rule takes six rows: 0 and 1 inked, 2 and 3 bare, 4 and 5 inked. The
    // bottom rule mirrors this and ends on the line's last row.
    EXPECT_EQ(InkRows({kLeft + 100, kTop, kLeft + 101, bottom}, red),
              (std::vector<int32_t>{kTop, kTop + 1, kTop + 4, kTop + 5, bottom - 6, bottom - 5,
                                    bottom - 2, bottom - 1}));
}

TEST_F(LineDecorationsTest, BarTabsInvertAColumnAtTheirPosition)
{
    TPar &par = paintOwner.AddPar();
    par.AppendText(u"  ");
    par.AppendCode(icSpecialChar, scParMark);
    // The text has no tab character, so the bar must come from the tab table alone. 1500 twips are
    // 100 pixels.
    par.Attrs().TabTable = TabManager().AddTable({MakeTabWord(1500, ttBar, tlNone)});
    TLine &line = LineOf(par);
    PaintLine(line);

    EXPECT_EQ(InkColumns({kLeft, kTop, kLeft + 300, kTop + line.GetPixelHeight()}),
              (std::vector<int32_t>{kLeft + 100}));
    // The searched box is 100 pixels high, so the row count also shows whether the bar stops at
    // the bottom of the line.
    EXPECT_EQ(int32_t(InkRows({kLeft + 100, kTop, kLeft + 101, kTop + 100}).size()),
              line.GetPixelHeight());
}

} // namespace
