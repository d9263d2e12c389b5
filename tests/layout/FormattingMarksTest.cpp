/*
 * Paints single lines onto a test surface and inspects the ink to see which marks appear, where
 * they stand and in what colour. A test sets the view options, builds a paragraph, lays it out
 * with LineOf, paints it with PaintLine and samples a rectangle whose sides come from character
 * positions. Glyph marks are checked against the same glyph written as ordinary text, so no
 * reference images are needed. Since paragraph marks show as ink too, several samples stop just
 * before the end of the paragraph.
 */
#include "LinePaintFixture.h"

#include "document/TInlineCode.h"
#include "foundation/TTabManager.h"
#include "foundation/fonts/TFontManager.h"
#include "layout/lines/TLine.h"
#include "platform/DeviceContext.h"

#include <algorithm>

namespace {

// Each test starts with marks shown in the scheme's colour, and a test that needs plain text turns
// them off itself.
class FormattingMarksTest : public LinePaintTest
{
protected:
    void SetUp() override
    {
        LinePaintTest::SetUp();
        paint.view.FormattingMarks = true;
        paint.view.MarksColorInScheme = true;
    }
    // Covers the characters from one index up to but not including the other, over the full line
    // height. Equal indexes would give an empty cell.
    platform::PixelRect Cell(TLine &line, int32_t from, int32_t to)
    {
        return {XOf(line, from), kTop, XOf(line, to), kTop + line.GetPixelHeight()};
    }
    // Text is smoothed: its edge pixels are tints of its colour.
    static bool Blue(uint32_t pixel)
    {
        // Blue blended with white keeps its top byte at FF while red and green rise together, so
        // 0xFF8080 counts as blue. White itself would also fit and is ruled out first.
        return pixel != kPaintWhite && (pixel & 0xFF) == (pixel >> 8 & 0xFF) &&
               (pixel >> 16 & 0xFF) == 0xFF;
    }
    static bool Black(uint32_t pixel)
    {
        // Any grey passes, because smoothed black on white has three equal channels, such as
        // 0x808080.
        const uint32_t grey = pixel & 0xFF;
        return pixel != kPaintWhite && pixel == (grey | grey << 8 | grey << 16);
    }
    // Records only which pixels match, not their shade. Two masks are comparable only when they
    // come from rectangles of the same size.
    std::vector<bool> Mask(const platform::PixelRect &box, bool (*match)(uint32_t))
    {
        std::vector<bool> mask;
        for (uint32_t pixel : Pixels(box))
            mask.push_back(match(pixel));
        return mask;
    }
    // Where the ink of one ch in the default format starts, from its drawing position.
    int32_t LeftBearing(char16_t ch)
    {
        // Wipes the surface, so it has to be called before the line under test is painted. The
        // sample starts at 90 to catch ink left of the drawing position, in which case the result
        // is negative. The character must leave some ink, as the first column is read without a
        // check.
        ClearSurface();
        TSharedFont &font = FontManager().SelectSharedFont(FontAttrs(DefaultCharAttrs().Attr), -16,
                                                           true, &Surface());
        Surface().SetTextColor(kPaintBlack);
        Surface().TextOut(100, 100, std::u16string_view(&ch, 1));
        return InkColumns({90, 95, 130, 130 + font.LineHeight()}).front() - 100;
    }
};

// Each mark character, shown in the marks colour, looks exactly like its glyph written
// as text in that colour.
TEST_F(FormattingMarksTest, MarkCharactersShowTheirGlyphs)
{
    struct Case
    {
        std::u16string_view marked; // paragraph text, units below U+0020 special characters
        std::u16string_view literal;
        bool spacesAsDots;
    };
    // Index 1 is the mark under test in each case: the paragraph mark after "x", the special
    // character, or the space shown as a dot.
    const Case cases[] = {
        {u"x", u"x\u00B6", false},
        {u"x\x0B", u"x\u00B0", false},
        {u"x ", u"x\u00B7", true},
    };
    for (const Case &c : cases) {
        paint.view.SpacesAsDots = c.spacesAsDots;
        owner.Clear();
        TPar &marked = AddPar(c.marked);
        TLine &markedLine = LineOf(marked);
        PaintLine(markedLine);
        const platform::PixelRect band{XOf(markedLine, 1), kTop, XOf(markedLine, 2),
                                       kTop + markedLine.GetPixelHeight()};
        const std::vector<bool> shown = Mask(band, Blue);
        // Without this check two empty masks would compare equal and the test would pass with no
        // mark at all.
        ASSERT_NE(std::count(shown.begin(), shown.end(), true), 0) << int(c.marked.back());

        // With marks off, the blue text is the only source of blue ink in the second painting.
        paint.view.FormattingMarks = false;
        TPar &literal = owner.AddPar();
        literal.AppendCode(caColor, kPaintBlue);
        literal.AppendText(c.literal);
        literal.AppendCode(icSpecialChar, scParMark);
        TLine &literalLine = LineOf(literal);
        // The band was measured on the first line, so it fits the second only if the glyph starts
        // at the same place.
        ASSERT_EQ(XOf(literalLine, 1), band.left);
        PaintLine(literalLine);
        EXPECT_EQ(Mask(band, Blue), shown) << int(c.marked.back());
        paint.view.FormattingMarks = true;
    }
}

TEST_F(FormattingMarksTest, CellEndShowsACurrencySign)
{
    TPar &marked = owner.AddPar();
    marked.AppendText(u"x");
    // The cell end closes this paragraph in place of a paragraph mark, and it stands at index 1,
    // right after "x".
    marked.AppendCode(icCellEnd, 0);
    TLine &line = LineOf(marked);
    PaintLine(line);
    const platform::PixelRect band = Cell(line, 1, 2);
    const std::vector<bool> shown = Mask(band, Blue);

    paint.view.FormattingMarks = false;
    TPar &literal = owner.AddPar();
    literal.AppendCode(caColor, kPaintBlue);
    literal.AppendText(u"x\u00A4");
    TLine &literalLine = LineOf(literal);
    PaintLine(literalLine);
    EXPECT_EQ(Mask(band, Blue), shown);
    EXPECT_NE(std::count(shown.begin(), shown.end(), true), 0);
}

TEST_F(FormattingMarksTest, MarksFollowTheViewOptions)
{
    struct Case
    {
        bool marks;
        bool inColor;
        bool spacesAsDots;
        bool (*match)(uint32_t); // the ink expected in the mark's cell, nullptr none
    };
    // With marks off the cell must be empty; with marks on, the scheme option alone switches the
    // ink from black to blue.
    const Case cases[] = {
        {false, false, false, nullptr},
        {true, false, false, Black},
        {true, true, false, Blue},
    };
    for (const Case &c : cases) {
        paint.view.FormattingMarks = c.marks;
        paint.view.MarksColorInScheme = c.inColor;
        owner.Clear();
        TLine &line = LineOf(AddPar(u"a "));
        PaintLine(line);
        // In "a " the letter is at 0, the space at 1 and the paragraph mark at 2, so the mark and
        // the space are sampled separately.
        const std::vector<int32_t> markInk = InkColumns(Cell(line, 2, 3));
        EXPECT_EQ(markInk.empty(), c.match == nullptr) << c.marks << c.inColor;
        if (c.match)
            EXPECT_FALSE(InkColumns(Cell(line, 2, 3), c.match).empty()) << c.marks << c.inColor;
        // A space shows nothing unless spaces are dots.
        EXPECT_TRUE(InkColumns(Cell(line, 1, 2)).empty()) << c.marks << c.inColor;
    }
}

TEST_F(FormattingMarksTest, LeadersStartAtTheRemainderOfTheTabWidth)
{
    struct Case
    {
        int32_t type;
        int32_t leader;
        char16_t ch;
        bool centred;
    };
    for (const Case &c : {Case{ttLeft, tlDots, u'.', false}, Case{ttCentre, tlDots, u'.', true},
                          Case{ttLeft, tlHyphens, u'-', false}}) {
        // Measured before the line is painted, because measuring clears the surface.
        const int32_t bearing = LeftBearing(c.ch);
        paint.view.FormattingMarks = false;
        owner.Clear();
        TPar &par = AddPar(u"a\tb");
        par.Attrs().TabTable = TabManager().AddTable({MakeTabWord(2880, c.type, c.leader)});
        TLine &line = LineOf(par);
        PaintLine(line);

        const int32_t left = XOf(line, 1);
        const int32_t width = XOf(line, 2) - left;
        TSharedFont &font =
            FontManager().SelectSharedFont(FontAttrs(DefaultCharAttrs().Attr), -16, false, nullptr);
        // Leader characters fill the tab in whole widths, and what is left over goes in front of
        // them. A tab 130 pixels wide with 4-pixel dots leaves 2, so the dots start 2 pixels in,
        // or 1 pixel in when centred. The bearing is added because ink starts beside the drawing
        // position, not on it.
        const int32_t rest = width % font.GetCharWidth(c.ch);
        const std::vector<int32_t> ink = InkColumns(Cell(line, 1, 2));
        ASSERT_FALSE(ink.empty()) << c.type;
        EXPECT_EQ(ink.front(), left + (c.centred ? rest / 2 : rest) + bearing) << c.type;
        EXPECT_LE(ink.back(), XOf(line, 2)) << c.type;
    }
}

TEST_F(FormattingMarksTest, UnderscoreLeadersJoinAcrossTheTab)
{
    paint.view.FormattingMarks = false;
    TPar &par = AddPar(u"a\tb");
    par.Attrs().TabTable = TabManager().AddTable({MakeTabWord(2880, ttLeft, tlUnderline)});
    TLine &line = LineOf(par);
    PaintLine(line);

    const platform::PixelRect cell = Cell(line, 1, 2);
    const std::vector<int32_t> rows = InkRows(cell);
    ASSERT_FALSE(rows.empty());
    // The underscore is the lowest ink in the cell, so the last inked row is the one to test for
    // gaps.
    const int32_t row = rows.back();
    const std::vector<int32_t> columns = InkColumns({cell.left, row, cell.right, row + 1});
    ASSERT_FALSE(columns.empty());
    // The columns are unbroken only if their number equals their span: columns 10 to 19 are ten
    // columns, and 19 - 10 + 1 is 10.
    EXPECT_EQ(int32_t(columns.size()), columns.back() - columns.front() + 1);
    EXPECT_EQ(columns.back(), cell.right - 1);
}

TEST_F(FormattingMarksTest, BreaksShowTheirLabelsBetweenDashedLines)
{
    struct Case
    {
        char16_t kind;
        int32_t lines;
    };
    for (const Case &c : {Case{u'\x08', 1}, Case{u'\x06', 1}}) {
        owner.Clear();
        TPar &par = AddPar(std::u16string(1, c.kind));
        TLine &line = LineOf(par);
        PaintLine(line);
        // Samples only the first 12 pixels, where the dashes run before the label begins.
        const platform::PixelRect left{XOf(line, 0), kTop, XOf(line, 0) + 12,
                                       kTop + line.GetPixelHeight()};
        const std::vector<int32_t> rows = InkRows(left, Blue);
        ASSERT_EQ(int32_t(rows.size()), c.lines) << int(c.kind);
        const std::vector<int32_t> dashes =
            InkColumns({left.left, rows[0], left.right, rows[0] + 1});
        // Between 4 and 11 inked columns out of 12 means there are both dashes and gaps; a solid
        // line would give 12.
        EXPECT_LT(dashes.size(), 12u) << int(c.kind);
        EXPECT_GT(dashes.size(), 3u) << int(c.kind);
        // Over the whole cell the ink has to be much wider than the sample, as the label and the
        // dashes spread across it.
        EXPECT_GE(InkColumns(Cell(line, 0, 1), Blue).size(), 60u) << int(c.kind);
    }

    paint.view.FormattingMarks = false;
    owner.Clear();
    TLine &line = LineOf(AddPar(u"\x08"));
    PaintLine(line);
    // With marks off the break leaves no ink of any colour, neither label nor dashes.
    EXPECT_TRUE(InkColumns(Cell(line, 0, 1)).empty());
}

TEST_F(FormattingMarksTest, SectionBreaksDrawDoubleLines)
{
    TPar &par = owner.AddPar();
    par.AppendText(u"x");
    par.AppendCode(icSectionBreak, 0);
    TLine &line = LineOf(par);
    PaintLine(line);
    const int32_t x = XOf(line, 1);
    // The sample starts right after "x", so the letter itself is not in it.
    const std::vector<int32_t> rows =
        InkRows({x, kTop, x + 12, kTop + line.GetPixelHeight()}, Blue);
    ASSERT_EQ(rows.size(), 2u);
    // A distance of 2 leaves exactly one blank row between the two lines.
    EXPECT_EQ(rows[1] - rows[0], 2);
}

TEST_F(FormattingMarksTest, InvisibleCharactersShowOnlyWithMarks)
{
    struct Case
    {
        std::u16string_view text;
        int32_t index; // of the character whose cell is sampled, widened by 6 px
        bool marks;
        bool ink;
    };
    // The literals are split after \x0F because a hex escape takes in every hex digit that
    // follows, and the c and d of "cd" would become part of it.
    const Case cases[] = {
        {u"ab\x0F"
         u"cd",
         2, false, false}, // optional hyphen inside a line
        {u"ab\x0F"
         u"cd",
         2, true, true},
        {u"ab\x07", 2, false, false}, // line break
        {u"ab\x07", 2, true, true},
    };
    for (const Case &c : cases) {
        paint.view.FormattingMarks = c.marks;
        owner.Clear();
        TLine &line = LineOf(AddPar(c.text));
        PaintLine(line);
        const int32_t x = XOf(line, c.index);
        // The character may have no width of its own, so the sample reaches 3 pixels to each side:
        // at x = 50 it covers 47 to 53. Neighbouring letters may fall inside it, but they are
        // black and the blue filter passes over them.
        const platform::PixelRect cell{x - 3, kTop, std::max(XOf(line, c.index + 1), x + 3),
                                       kTop + line.GetPixelHeight()};
        const std::vector<int32_t> blue = InkColumns(cell, Blue);
        EXPECT_EQ(!blue.empty(), c.ink) << int(c.text[size_t(c.index)]) << " marks " << c.marks;
    }
}

TEST_F(FormattingMarksTest, FieldBracketsShowWithMarksUnlessHidden)
{
    struct Case
    {
        bool marks;
        bool ink;
    };
    for (const Case &c : {Case{true, true}, Case{false, false}}) {
        paint.view.FormattingMarks = c.marks;
        paintOwner.Clear();
        TPar &par = paintOwner.AddPar();
        par.AppendText(u"ab");
        par.AppendCode(icFieldBegin, FieldHandle(fkCode, 3));
        par.AppendText(u"cd");
        par.AppendCode(icFieldEnd, FieldHandle(fkCode, 3));
        par.AppendText(u"ef");
        par.AppendCode(icSpecialChar, scParMark);
        TLine &line = LineOf(par);
        PaintLine(line, kPaintBackground);
        // Field codes take no index of their own: "cd" is at 2 and 3, so the field starts at index
        // 2 and ends at 4. Stopping at 6 keeps the blue paragraph mark out of the sample.
        const std::vector<int32_t> blue = InkColumns(Cell(line, 0, 6), Blue);
        EXPECT_EQ(!blue.empty(), c.ink) << c.marks;
        if (c.ink) {
            EXPECT_EQ(blue.front(), XOf(line, 2) - 1); // 1.5 units left of the field start
            EXPECT_EQ(blue.back(), XOf(line, 4));      // its stroke straddles the field end
        }
    }
}

TEST_F(FormattingMarksTest, ParagraphPropertiesShowASquare)
{
    paint.view.ParPropertyMarks = true;
    TPar &par = AddPar(u"keep");
    par.Attrs().KeepWithNext = 1;
    TLine &line = LineOf(par);
    PaintLine(line, kPaintBackground);
    const std::vector<int32_t> columns = InkColumns(Cell(line, 0, 4), Blue);
    // The square is 4 pixels wide and starts 2 pixels right of kLeft.
    EXPECT_EQ(columns, (std::vector<int32_t>{kLeft + 2, kLeft + 3, kLeft + 4, kLeft + 5}));

    par.Attrs().KeepWithNext = 0;
    // The same line is painted again without a new layout, so the square has to follow the
    // paragraph's attributes at the time of painting.
    PaintLine(line, kPaintBackground);
    EXPECT_TRUE(InkColumns(Cell(line, 0, 4), Blue).empty());
}

} // namespace

namespace {

TEST_F(FormattingMarksTest, CollapseMarkersShowMinusOrPlus)
{
    struct Case
    {
        CollapseMarker marker;
        std::vector<std::string> rows; // '#' red, '.' other, over the 11 x 11 square
    };
    // The 11 x 11 square is drawn row by row. The bar covers columns 2 to 8 of row 5, which makes
    // the minus; the plus adds column 5 in rows 2 to 8, so both strokes are 7 pixels long.
    const std::string frame(11, '#');
    const std::string side = "#.........#";
    const std::string bar = "#.#######.#";
    const std::string stem = "#....#....#";
    const Case cases[] = {
        {CollapseMarker::Expanded,
         {frame, side, side, side, side, bar, side, side, side, side, frame}},
        {CollapseMarker::Collapsed,
         {frame, side, stem, stem, stem, bar, stem, stem, stem, side, frame}},
    };
    for (const Case &c : cases) {
        paint.collapse = c.marker;
        owner.Clear();
        TPar &par = AddPar(u"heading");
        // The indent makes room for the marker between kLeft and the start of the text.
        par.Attrs().LeftIndent = 720;
        TLine &line = LineOf(par);
        PaintLine(line, kPaintBackground);
        // Red is the low byte, so this is pure red and must match exactly; the marker's strokes
        // are not smoothed.
        auto red = [](uint32_t pixel) { return pixel == 0x0000FF; };
        const std::vector<int32_t> rows = InkRows({kLeft, kTop, XOf(line, 0), kTop + 40}, red);
        ASSERT_EQ(rows.size(), 11u);
        // The marker starts 22 pixels left of the text and is 11 wide, which leaves 11 pixels
        // between them.
        const int32_t left = XOf(line, 0) - 22;
        for (int32_t i = 0; i < 11; ++i) {
            std::string row;
            for (int32_t x = left; x < left + 11; ++x)
                row += red(Pixel(x, rows[0] + i)) ? '#' : '.';
            EXPECT_EQ(row, c.rows[size_t(i)]) << "row " << i;
        }
    }
    paint.collapse = CollapseMarker::None;
    owner.Clear();
    TLine &line = LineOf(AddPar(u"heading"));
    PaintLine(line, kPaintBackground);
    // Without a marker nothing may be painted left of the text, in any colour.
    EXPECT_TRUE(InkRows({0, kTop, XOf(line, 0), kTop + 40}).empty());
}

} // namespace

namespace {

TEST_F(FormattingMarksTest, MarksInASymbolFontUseTheDefaultFace)
{
    // The marks take the text's black here, so the masks below match black rather than blue.
    paint.view.MarksColorInScheme = false;
    const ObjectHandle symbol = FontManager().SymbolFont();
    paintOwner.symbolFont = symbol;
    TPar &marked = paintOwner.AddPar();
    marked.AppendCode(caFont, uint32_t(symbol));
    marked.AppendText(u"ab");
    marked.AppendCode(icSpecialChar, scParMark);
    TLine &markedLine = LineOf(marked);
    PaintLine(markedLine);
    const int32_t x = XOf(markedLine, 2);
    // The band has a fixed width of 8 pixels from the start of the mark at index 2, so both masks
    // have the same size.
    const platform::PixelRect band{x, kTop, x + 8, kTop + markedLine.GetPixelHeight()};
    const std::vector<bool> shown = Mask(band, Black);
    ASSERT_NE(std::count(shown.begin(), shown.end(), true), 0);

    paint.view.FormattingMarks = false;
    TPar &literal = paintOwner.AddPar();
    literal.AppendCode(caFont, uint32_t(symbol));
    literal.AppendText(u"ab");
    // The literal line changes back to the default font just before the paragraph sign. If the
    // mark were drawn in the symbol font, its shape would differ from this one.
    literal.AppendCode(caFont, uint32_t(DefaultCharAttrs()[caFont]));
    literal.AppendText(u"\u00B6");
    literal.AppendCode(icSpecialChar, scParMark);
    TLine &literalLine = LineOf(literal);
    ASSERT_EQ(XOf(literalLine, 2), x);
    PaintLine(literalLine);
    EXPECT_EQ(Mask(band, Black), shown);
}

} // namespace

namespace {

TEST_F(FormattingMarksTest, BookmarksShowAMarkerAndOtherFieldKindsNothing)
{
    struct Case
    {
        TFieldKind kind;
        int32_t width; // of the blue ink at the start position, 0 none
    };
    // All three paragraphs are built alike apart from the field kind, so a difference in ink comes
    // from the kind alone.
    for (const Case &c : {Case{fkBookmark, 8}, Case{fkNoteReference, 0}, Case{fkLock, 0}}) {
        paintOwner.Clear();
        TPar &par = paintOwner.AddPar();
        par.AppendText(u"abcd");
        par.AppendCode(icFieldBegin, FieldHandle(c.kind, 0));
        par.AppendText(u"efgh");
        par.AppendCode(icSpecialChar, scParMark);
        TLine &line = LineOf(par);
        PaintLine(line, kPaintBackground);
        // Index 8 is the paragraph mark, which is blue as well and therefore left out.
        const std::vector<int32_t> blue = InkColumns(Cell(line, 0, 8), Blue);
        ASSERT_EQ(int32_t(blue.size()), c.width) << int(c.kind);
        // The marker is centred on the field's start: 8 pixels wide, beginning 4 to the left of
        // it.
        if (c.width)
            EXPECT_EQ(blue.front(), XOf(line, 4) - 4);
    }
}

} // namespace
