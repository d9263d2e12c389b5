/*
 * Paints single lines and checks the result in two ways: by the ink found in the pixel box of
 * given characters, and by what the fake painting context was told, such as highlight rectangles
 * and painted extents. A test builds a paragraph, lays it out, sets the fields of paint that the
 * painter reads, calls PaintLine and then samples. Box edges come from XOf, so they follow the
 * laid-out positions. The fake's highlight and extent lists grow from call to call until a test
 * clears them.
 */
#include "LinePaintFixture.h"

#include "document/TInlineCode.h"
#include "foundation/fonts/TFontManager.h"
#include "layout/lines/TLine.h"
#include "platform/MulDiv.h"
#include "platform/Region.h"
#include "tests/support/MemoryBallast.h"

#include <algorithm>

namespace {

using LinePainterTest = LinePaintTest;

constexpr int32_t kBigSize = 72; // half-points: 36 pt, 48 px at 96 DPI

// The ascent of the default face at a size in half-points, pixels at 96 DPI.
int32_t AscentAt(int32_t halfPoints)
{
    TCharAttrs format = DefaultCharAttrs();
    format[caSize] = halfPoints;
    // Turns half-points into pixels: 144 is 2 half-points times 72 points per inch, so 72 gives 72
    // * 96 / 144 = 48, passed on as -48. Sizes under 3 pixels are raised to 3.
    const int32_t height = -std::max(3, platform::MulDiv(halfPoints, 96, 144));
    return FontManager()
        .SelectSharedFont(FontAttrs(format.Attr), height, false, nullptr)
        .Metrics()
        .ascent;
}

TEST_F(LinePainterTest, TextIsDrawnInTheCellsTheLayoutGaveIt)
{
    TPar &par = AddPar(u"W  W");
    TLine &line = LineOf(par);
    PaintLine(line);

    const int32_t bottom = kTop + line.GetPixelHeight();
    // Boundaries 0 to 1 and 3 to 4 enclose the two letters, 1 to 3 the two spaces.
    auto inkBetween = [&](int32_t a, int32_t b) {
        return InkColumns({XOf(line, a), kTop, XOf(line, b), bottom});
    };
    EXPECT_FALSE(inkBetween(0, 1).empty());
    // The spaces' cells stay blank but for the pixel a smoothed serif spills over its edge.
    EXPECT_TRUE(InkColumns({XOf(line, 1) + 1, kTop, XOf(line, 3), bottom}).empty());
    EXPECT_FALSE(inkBetween(3, 4).empty());
    EXPECT_LT(inkBetween(3, 4).front(), XOf(line, 3) + 3);
}

// Above the pool memory limit the last line of a paragraph frees the paragraph's width
// cache once painted; an earlier line, or a program below the limit, keeps it.
TEST_F(LinePainterTest, FreesTheWidthCacheAfterTheLastLineOnlyAboveTheMemoryLimit)
{
    struct Case
    {
        bool aboveLimit;
        bool lastLine;
        bool cacheKept;
    };
    for (const Case &c :
         {Case{false, true, true}, Case{true, false, true}, Case{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << "above " << c.aboveLimit << " last " << c.lastLine);
        owner.Clear();
        TPar &par = AddPar(u"Words enough to fill more than one line of this narrow column.");
        std::vector<TLine *> &lines = Layout(par, 1500);
        ASSERT_GT(lines.size(), 1u);
        TLine &line = c.lastLine ? *lines.back() : *lines.front();
        // Declared inside the loop so that it is released before the next case. It is created
        // after Layout, so the limit is passed while the line is painted and not while it is laid
        // out.
        std::unique_ptr<MemoryBallast> ballast;
        if (c.aboveLimit)
            ballast = std::make_unique<MemoryBallast>();
        PaintLine(line);
        EXPECT_EQ(par.PositionCache() != nullptr, c.cacheKept);
    }
}

TEST_F(LinePainterTest, StrikeBarsSitAtTheirShareOfTheAscent)
{
    struct Case
    {
        TCharAttr attr;
        std::vector<int32_t> percents; // bar tops
    };
    for (const Case &c : {Case{caStrike, {70}}, Case{caDoubleStrike, {60}}}) {
        owner.Clear();
        TPar &par = owner.AddPar();
        par.AppendCode(caSize, kBigSize);
        par.AppendCode(c.attr, 1);
        // Spaces leave no ink of their own, so the inked rows are those of the bars alone.
        par.AppendText(u"      ");
        par.AppendCode(icSpecialChar, scParMark);
        TLine &line = LineOf(par);
        PaintLine(line);

        const int32_t ascent = AscentAt(kBigSize);
        // A bar is 7 percent of the ascent thick, but at least a pixel. With an ascent of 100 the
        // single bar fills rows 70 to 76 below the text top, and the double one rows 60 to 66 and
        // 74 to 80, with a gap as thick as a bar.
        const int32_t thickness = std::max(1, platform::MulDiv(ascent, 7, 100));
        const int32_t textTop = BaselineOf(line) - ascent;
        std::vector<int32_t> expected;
        const int32_t bar = textTop + platform::MulDiv(ascent, c.percents[0], 100);
        for (int32_t y = bar; y < bar + thickness; ++y)
            expected.push_back(y);
        if (c.attr == caDoubleStrike)
            for (int32_t y = bar + 2 * thickness; y < bar + 3 * thickness; ++y)
                expected.push_back(y);
        EXPECT_EQ(InkRows({XOf(line, 0), kTop, XOf(line, 6), kTop + line.GetPixelHeight()}),
                  expected)
            << "attribute " << c.attr;
    }
}

// The ink height of an "H" drawn with the given attributes at 36 pt, text "h" under
// small caps so that it becomes a small capital.
TEST_F(LinePainterTest, RaisedLoweredAndSmallCapitalsShrinkTheFont)
{
    struct Case
    {
        int32_t smallCaps;
        int32_t verticalPos;
        int32_t percent;
    };
    auto inkHeight = [&](int32_t smallCaps, int32_t verticalPos) {
        owner.Clear();
        TPar &par = owner.AddPar();
        par.AppendCode(caSize, kBigSize);
        par.AppendCode(caSmallCaps, smallCaps);
        par.AppendCode(caVerticalPos, verticalPos);
        par.AppendText(smallCaps ? u"h" : u"H");
        par.AppendCode(icSpecialChar, scParMark);
        TLine &line = LineOf(par);
        PaintLine(line);
        const std::vector<int32_t> rows =
            InkRows({XOf(line, 0), kTop, XOf(line, 1), kTop + line.GetPixelHeight()});
        return rows.empty() ? 0 : rows.back() - rows.front() + 1;
    };
    const int32_t full = inkHeight(0, 0);
    // Rules out a line without ink, for which the lambda returns 0 and the shares below would
    // prove nothing.
    ASSERT_GT(full, 30);
    // Small capitals take 80 percent and a raised or lowered position 65; together they multiply,
    // 80 * 65 / 100 = 52. From a full height of 40 the expected heights are 32, 26, 26 and 20,
    // with a pixel of tolerance for rounding.
    for (const Case &c : {Case{1, 0, 80}, Case{0, 1, 65}, Case{0, 2, 65}, Case{1, 1, 52}}) {
        const int32_t expected = full * c.percent / 100;
        EXPECT_NEAR(inkHeight(c.smallCaps, c.verticalPos), expected, 1)
            << "small caps " << c.smallCaps << " position " << c.verticalPos;
    }
}

TEST_F(LinePainterTest, SuperscriptRisesAboveAndSubscriptSinksBelowTheBaseline)
{
    auto inkRows = [&](int32_t verticalPos) {
        owner.Clear();
        TPar &par = owner.AddPar();
        par.AppendCode(caSize, kBigSize);
        par.AppendText(u"H");
        par.AppendCode(caVerticalPos, verticalPos);
        par.AppendText(u"H");
        par.AppendCode(icSpecialChar, scParMark);
        TLine &line = LineOf(par);
        PaintLine(line);
        const int32_t bottom = kTop + line.GetPixelHeight();
        // Both letters stand on one line and share its baseline, so the comparison holds even if
        // the moved letter changes the line's ascent.
        return std::pair(InkRows({XOf(line, 0), kTop, XOf(line, 1), bottom}),
                         InkRows({XOf(line, 1), kTop, XOf(line, 2), bottom}));
    };
    // Position 1 raises and 2 lowers. Rows count downwards, so the raised letter has the smaller
    // numbers.
    const auto [plain, raised] = inkRows(1);
    EXPECT_LT(raised.back(), plain.back() - 5);
    EXPECT_LT(raised.front(), plain.front());
    const auto [plain2, lowered] = inkRows(2);
    EXPECT_GT(lowered.back(), plain2.back() + 3);
}

TEST_F(LinePainterTest, AllCapitalsDrawsTheTextUpperCased)
{
    TPar &upper = owner.AddPar();
    upper.AppendText(u"QUILL");
    upper.AppendCode(icSpecialChar, scParMark);
    TLine &upperLine = LineOf(upper);
    PaintLine(upperLine);
    const platform::PixelRect box{kLeft, kTop, XOf(upperLine, 5),
                                  kTop + upperLine.GetPixelHeight()};
    // Read before the second paint, as PaintLine clears the surface.
    const std::vector<uint32_t> expected = Pixels(box);

    TPar &lower = owner.AddPar();
    lower.AppendCode(caAllCaps, 1);
    lower.AppendText(u"quill");
    lower.AppendCode(icSpecialChar, scParMark);
    TLine &lowerLine = LineOf(lower);
    // The right edges have to agree, because the same box is read for both lines and compared
    // pixel by pixel.
    ASSERT_EQ(XOf(lowerLine, 5), box.right);
    PaintLine(lowerLine);
    EXPECT_EQ(Pixels(box), expected);
}

TEST_F(LinePainterTest, DimmedLinesAndColouredTextTakeTheirColours)
{
    struct Case
    {
        bool dimmed;
        int32_t color;
        uint32_t expected;
    };
    // Colours are 0x00BBGGRR, so 0x0000FF is red. The third case keeps the red code and expects
    // grey: dimming overrides the text's own colour.
    for (const Case &c : {Case{false, kAutoColor, kPaintBlack}, Case{false, 0x0000FF, 0x0000FF},
                          Case{true, 0x0000FF, 0xC0C0C0}}) {
        owner.Clear();
        TPar &par = owner.AddPar();
        par.AppendCode(caColor, c.color);
        par.AppendText(u"HHH");
        par.AppendCode(icSpecialChar, scParMark);
        paint.dimmed = c.dimmed;
        TLine &line = LineOf(par);
        PaintLine(line);
        const std::vector<uint32_t> pixels =
            Pixels({XOf(line, 0), kTop, XOf(line, 3), kTop + line.GetPixelHeight()});
        // One pixel of the exact colour is enough, as the smoothed edges of letters hold blends
        // with the background.
        EXPECT_NE(std::find(pixels.begin(), pixels.end(), c.expected), pixels.end())
            << "colour " << c.color << " dimmed " << c.dimmed;
    }
}

TEST_F(LinePainterTest, AutomaticHyphenShowsAtTheLineEnd)
{
    TPar &par = owner.AddPar(); // a line that ends inside a word
    par.AppendText(u"ab");
    TLine &line = LineOf(par);
    // Set by hand after layout, so no room was made for the hyphen in the positions; it has to
    // appear to the right of the line's last boundary.
    line.Flags |= kLineEndsAtHyphenPoint;
    PaintLine(line);
    const int32_t end = XOf(line, line.Length);
    const int32_t bottom = kTop + line.GetPixelHeight();
    const std::vector<int32_t> hyphen = InkColumns({end, kTop, end + 8, bottom});
    ASSERT_FALSE(hyphen.empty()) << "after the last letter, not over it";
    EXPECT_GE(hyphen.front(), end);

    line.Flags &= ~kLineEndsAtHyphenPoint;
    PaintLine(line);
    EXPECT_TRUE(InkColumns({end, kTop, end + 8, bottom}).empty());
}

TEST_F(LinePainterTest, SelectedRangesBecomeRectanglesOfTheirHighlightKind)
{
    TPar &par = AddPar(u"alpha beta gamma");
    TLine &line = LineOf(par);
    const int32_t height = line.GetPixelHeight();
    // Ranges run between pairs of paragraph and character, with the end excluded: 6 to 10 is
    // "beta", 0 to 5 "alpha" and 11 to 16 "gamma".
    paint.ranges[hkSelection] = FragmentFromRange({{0, 6}, {0, 10}});
    paint.ranges[hkOccurrences] = AcquireFragment();
    paint.ranges[hkOccurrences]->SetRange(0, 0, 0, 5);
    paint.ranges[hkOccurrences]->InsertRange(1, {{0, 11}, {0, 16}});
    paint.ranges[hkFindHits] = FragmentFromRange({{0, 3}, {0, 3}}); // empty: not selected
    PaintLine(line, kPaintBackground);

    // One rectangle for the selection and two for the occurrences; the empty find range adds none.
    ASSERT_EQ(paint.highlights.size(), 3u);
    EXPECT_EQ(paint.highlights[0].kind, hkSelection);
    EXPECT_EQ(paint.highlights[0].rect,
              (platform::PixelRect{XOf(line, 6), kTop, XOf(line, 10), kTop + height}));
    EXPECT_EQ(paint.highlights[1].kind, hkOccurrences);
    EXPECT_EQ(paint.highlights[1].rect.left, XOf(line, 0));
    EXPECT_EQ(paint.highlights[2].rect.right, XOf(line, 16));

    // Not in the text pass; hkSelection may be left to others; found text widens it.
    paint.highlights.clear();
    PaintLine(line, kPaintText);
    EXPECT_TRUE(paint.highlights.empty());
    paint.skipSelection = true;
    PaintLine(line, kPaintBackground);
    // The selection is left out and the two occurrences remain.
    EXPECT_EQ(paint.highlights.size(), 2u);
    paint.skipSelection = false;
    paint.view.FoundTextShowing = true;
    paint.highlights.clear();
    PaintLine(line, kPaintBackground);
    // The selection grows by 2 pixels on all four sides, so it reaches past the line's own top and
    // bottom.
    EXPECT_EQ(
        paint.highlights[0].rect,
        (platform::PixelRect{XOf(line, 6) - 2, kTop - 2, XOf(line, 10) + 2, kTop + height + 2}));
}

TEST_F(LinePainterTest, ASelectionFromAnEarlierParagraphStartsAtTheLineStart)
{
    AddPar(u"first");
    TPar &par = AddPar(u"second paragraph");
    TLine &line = LineOf(par);
    // Runs from character 2 of paragraph 0 to before character 3 of paragraph 1. The start offset
    // belongs to the other paragraph and must not be applied to this line.
    paint.ranges[hkSelection] = FragmentFromRange({{0, 2}, {1, 3}});
    PaintLine(line, kPaintBackground);
    ASSERT_EQ(paint.highlights.size(), 1u);
    EXPECT_EQ(paint.highlights[0].rect.left, XOf(line, 0));
    EXPECT_EQ(paint.highlights[0].rect.right, XOf(line, 3));
}

} // namespace

namespace {

TEST_F(LinePainterTest, ListLabelsEndWhereTheTextStarts)
{
    TPar &par = AddPar(u"item");
    par.Attrs().LeftIndent = 720; // 48 px
    auto *label = new TPar(&owner);
    label->SetFlags(kParIsListLabel);
    label->AppendText(u"IV");
    label->AppendCode(icSpecialChar, scParMark);
    par.SetLabelPar(label);
    TLine &line = LineOf(par);
    PaintLine(line);

    // The indent is part of the first boundary, so the label's room runs from kLeft to here. Ink
    // confined to the last 18 of those pixels shows that the label is set against the text and not
    // at the left edge.
    const int32_t textStart = XOf(line, 0);
    const std::vector<int32_t> ink =
        InkColumns({kLeft, kTop, textStart, kTop + line.GetPixelHeight()});
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.front(), textStart - 18); // "IV" is 12 to 14 px wide
    EXPECT_LE(ink.back(), textStart);

    // A selected label joins the selection's highlight.
    paint.labelsSelected = true;
    paint.ranges[hkSelection] = FragmentFromRange({{0, 0}, {0, 2}});
    PaintLine(line, kPaintBackground);
    ASSERT_EQ(paint.highlights.size(), 2u);
    EXPECT_EQ(paint.highlights[0].rect.right, textStart);
    // The label's rectangle must reach at least as far left as the first inked column found in the
    // earlier paint.
    EXPECT_LT(paint.highlights[0].rect.left, ink.front() + 1);
}

TEST_F(LinePainterTest, LineNumbersShowOnMultiplesOfTheStep)
{
    paint.numbering = {5, 75}; // 5 px from the box
    TPar &par = AddPar(u"numbered");
    TLine &line = LineOf(par);
    struct Case
    {
        int32_t number;
        bool shown;
    };
    // With a step of 5, 10 is shown and 7 is not. 0 is a multiple of 5 as well but stays blank, so
    // divisibility alone does not decide.
    for (const Case &c : {Case{10, true}, Case{7, false}, Case{0, false}}) {
        line.LineNumber = c.number;
        PaintLine(line);
        const std::vector<int32_t> ink = InkColumns({0, kTop, kLeft, kTop + line.GetPixelHeight()});
        EXPECT_EQ(!ink.empty(), c.shown) << c.number;
        if (c.shown) {
            // The line's box starts at 20, so the last inked column of the number must lie from 12
            // to 15.
            EXPECT_LE(ink.back(), kLeft - 5) << c.number;
            EXPECT_GE(ink.back(), kLeft - 8) << c.number;
        }
    }
}

} // namespace

namespace {

TEST_F(LinePainterTest, LinesOutsideTheUpdateRegionAreSkipped)
{
    TPar &par = AddPar(u"update");
    TLine &line = LineOf(par);
    const int32_t height = line.GetPixelHeight();
    struct Case
    {
        platform::PixelRect update;
        bool painted;
    };
    // The first region starts 6 pixels below the line's bottom and the second 4, one on either
    // side of the margin. The third covers a single pixel inside the line, which is enough for the
    // line to be painted.
    const Case cases[] = {
        {{0, kTop + height + 6, 400, kTop + height + 20}, false}, // beyond the 5 px margin
        {{0, kTop + height + 4, 400, kTop + height + 20}, true},
        {{kLeft + 30, kTop, kLeft + 31, kTop + 1}, true},
    };
    for (const Case &c : cases) {
        const platform::Region update(c.update);
        paint.update = &update;
        PaintLine(line);
        EXPECT_EQ(!InkColumns({kLeft, kTop, XOf(line, 6), kTop + height}).empty(), c.painted)
            << c.update.top;
    }
    // The regions were locals of the loop, so the context must not keep a pointer to the last one.
    paint.update = nullptr;
}

TEST_F(LinePainterTest, ABackgroundPassAloneReportsItsExtent)
{
    TLine &line = LineOf(AddPar(u"extent"));
    for (int32_t passes : {kPaintAllPasses, kPaintText, kPaintBackground}) {
        paint.extents.clear();
        PaintLine(line, passes);
        // Painting all passes includes the background yet reports nothing. The reported pair is
        // the top and bottom of the line in device pixels.
        const std::vector<std::pair<int32_t, int32_t>> expected =
            passes == kPaintBackground
                ? std::vector<std::pair<int32_t, int32_t>>{{kTop, kTop + line.GetPixelHeight()}}
                : std::vector<std::pair<int32_t, int32_t>>{};
        EXPECT_EQ(paint.extents, expected) << passes;
    }
}

} // namespace
