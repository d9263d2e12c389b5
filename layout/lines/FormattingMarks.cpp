// The formatting marks of line painting: mark glyphs in the display copy, break labels,
// line-break arrows, tab leaders and arrows, optional hyphens, note numbers, field
// brackets and the paragraph property square.
#include "document/ParagraphOwner.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "embedded/UITextIds.h"
#include "foundation/TTabTable.h"
#include "foundation/colors/BasicColors.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/pictures/PixelCanvas.h"
#include "foundation/text/UITextCatalogue.h"
#include "layout/lines/LinePainter.h"
#include "layout/lines/MarkGlyphs.h"
#include "layout/lines/TLine.h"
#include "platform/DeviceContext.h"
#include "platform/MulDiv.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace {

constexpr int32_t kLabelHalfPoints = 16;
constexpr int32_t kLabelPadding = 30;
constexpr int32_t kPageBreakLabel = 0;
constexpr int32_t kColumnBreakLabel = 1;
constexpr int32_t kPropertySquareTwips = 60;
constexpr uint32_t kMarkerRed = 0x0000FF;
constexpr int32_t kCollapseMarkerUnits = 11;

// Indexed by the leader number that DrawTab takes from the tab's code and caps at 3, so the order
// and the four entries must stay in step with it.
constexpr std::array<char16_t, 4> kLeaderChars = {u' ', u'.', u'-', u'_'};

// Characters that are spaces but not U+0020: drawn as a plain space.
bool IsOtherSpace(char16_t ch)
{
    // The range up to 0x200B and the value 0xFEFF take in characters of no width as well, so these
    // also become plain spaces in the display copy.
    return ch == 0xA0 || ch == 0x1680 || (ch >= 0x2000 && ch <= 0x200B) || ch == 0x202F ||
           ch == 0x205F || ch == 0x3000 || ch == 0xFEFF;
}

// Each character maps to exactly one glyph, so the display copy keeps the length of plain_ and one
// index serves both.
char16_t MarkGlyph(char16_t ch, bool spacesAsDots)
{
    switch (ch) {
    case scParMark:
        return kPilcrow;
    case kCellEndChar:
    case kRowEndChar:
        return kCurrencySign;
    case scNonBreakingSpace:
        return kDegreeSign;
    case scNonBreakingHyphen:
    case scOptionalHyphen:
        return u'-';
    case u' ':
        return spacesAsDots ? kMiddleDot : u' ';
    default:
        return ch;
    }
}

char16_t PlainGlyph(char16_t ch)
{
    switch (ch) {
    case scNonBreakingSpace:
        return u' ';
    case scNonBreakingHyphen:
    case scOptionalHyphen:
        return u'-';
    default:
        return ch;
    }
}

} // namespace

// Adds up the advance of each UTF-16 unit, without kerning; an empty text gives 0.
int32_t TextWidth(TSharedFont &font, std::u16string_view text)
{
    int32_t width = 0;
    for (char16_t ch : text)
        width += font.GetCharWidth(ch);
    return width;
}

// IsOtherSpace is asked first, so a literal U+00A0 in the text becomes a plain space even while
// marks show. Only U+0020 itself can turn into a middle dot.
void LinePainter::MakeDisplayCopy()
{
    display_ = plain_;
    for (char16_t &ch : display_) {
        if (IsOtherSpace(ch))
            ch = u' ';
        else
            ch = marks_ ? MarkGlyph(ch, view_.SpacesAsDots) : PlainGlyph(ch);
    }
}

// Tells whether the run's font cannot be relied on to draw the mark glyph. A symbol font always
// counts as unable, while a font with an empty code point list counts as able. The list must be
// sorted, because the lookup is a binary search.
bool LinePainter::NeedsMarkFont(char16_t glyph) const
{
    const ObjectHandle font = ObjectHandle(format_[caFont]);
    if (owner_.IsSymbolFont(font))
        return true;
    const std::vector<uint32_t> &codes = FontManager().CodePoints(font);
    return !codes.empty() && !std::binary_search(codes.begin(), codes.end(), uint32_t(glyph));
}

// Decides how a character is painted: within the surrounding text, as a run of its own, or through
// special handling. The role follows from the plain character, but the font test uses the glyph in
// display_, so MakeDisplayCopy has to run before this.
LinePainter::CharRole LinePainter::RoleOf(int32_t index, char16_t plain) const
{
    const bool symbolFont = owner_.IsSymbolFont(ObjectHandle(format_[caFont]));
    // A space can be drawn as a dot, so it leaves the text run when the dot needs its own colour
    // or the run's font is a symbol font.
    if (plain == u' ')
        return symbolFont || marksInColor_ ? CharRole::OwnRun : CharRole::Text;
    if (plain >= 0x20)
        return CharRole::Text;
    switch (plain) {
    case scParMark:
    case kCellEndChar:
    case kRowEndChar:
        if (!marks_)
            return CharRole::Special;
        return marksInColor_ || NeedsMarkFont(display_[size_t(index)]) ? CharRole::OwnRun
                                                                       : CharRole::Text;
    case scNonBreakingSpace:
    case scNonBreakingHyphen:
        return CharRole::OwnRun;
    case scOptionalHyphen:
        // An optional hyphen that takes up width is drawn as a real hyphen. One without width is
        // Special, and SpecialChar shows it only as a mark.
        return line_.ScreenWidth(index) > 0 ? CharRole::OwnRun : CharRole::Special;
    default:
        return CharRole::Special;
    }
}

// Painting goes through several passes, and each kind picks the one it belongs to, so a call in
// another pass draws nothing. Breaks and tabs belong to the background pass and the optional
// hyphen mark to the overlay. A note number is passed on in every case, because DrawNoteNumber
// uses two passes itself.
void LinePainter::SpecialChar(int32_t index, int32_t kind)
{
    const bool background = Has(kPaintBackground);
    switch (kind) {
    case scColumnBreak:
    case scPageBreak:
        if (background && marks_)
            DrawBreakLabel(index, kind == scPageBreak ? kPageBreakLabel : kColumnBreakLabel);
        break;
    case scLineBreak:
        if (background && marks_)
            DrawLineBreakMark(index);
        break;
    case scTab:
        if (background)
            DrawTab(index);
        break;
    case scOptionalHyphen:
        if (Has(kPaintOverlay) && marks_)
            DrawOptionalHyphenMark(index);
        break;
    case scNoteNumber:
        DrawNoteNumber(index);
        break;
    default:
        break;
    }
}

uint32_t LinePainter::MarkColor() const
{
    return marksInColor_ ? palette_.PaletteColor(csSpecialSymbol) : textColor_;
}

void LinePainter::DashedLine(int32_t x1, int32_t x2, int32_t pattern, uint32_t color, int32_t y)
{
    // Both ends belong to the line, hence x2 + 1 for the fill. Without a canvas the pattern is
    // ignored and the line comes out solid.
    if (canvas_)
        canvas_->DrawDashedHLine(x1, x2, pattern, color, y);
    else
        Fill({x1, y, x2 + 1, y + UILineThickness()}, color);
}

void LinePainter::DrawBreakLabel(int32_t index, int32_t labelKind)
{
    // The label texts follow one another by label kind: page, column, then the section breaks
    // by start kind (continuous, next page, even page, odd page).
    const WideString label = platform::Utf8ToWide(GetUIText(kTextPageBreak1890 + labelKind));
    TCharAttrs attrs = DefaultCharAttrs();
    attrs[caSize] = kLabelHalfPoints;
    TSharedFont &font = FontManager().SelectSharedFont(FontAttrs(attrs.Attr),
                                                       FontHeight(kLabelHalfPoints), true, &dc_);
    const int32_t labelWidth = TextWidth(font, label);
    const int32_t left = CharX(index);
    // The label gets its own width plus padding even when the break character is narrower. With a
    // character 20 wide and a label 100 wide, right is left + 130 and the label starts at left +
    // 15, which leaves 15 pixels of line on either side.
    const int32_t right = std::max(CharX(index + 1), left + labelWidth + kLabelPadding);
    const int32_t labelLeft = left + (right - left - labelWidth) / 2;
    const int32_t baseline = y_ + BaselineFor(0);
    const int32_t top = baseline - font.Metrics().ascent;
    const int32_t middle = top + font.LineHeight() / 2;
    const uint32_t color = MarkColor();
    const int32_t u = UILineThickness();
    // Draws the line in two pieces that stop short of the label, so that it does not run through
    // the text.
    auto lines = [&](int32_t y, int32_t pattern) {
        DashedLine(left, labelLeft - u - 1, pattern, color, y);
        DashedLine(labelLeft + labelWidth + u, right - 1, pattern, color, y);
    };
    if (labelKind == kPageBreakLabel) {
        lines(middle, 0);
    } else if (labelKind == kColumnBreakLabel) {
        lines(middle, 1);
    } else {
        lines(middle - u, 1);
        lines(middle + u, 1);
    }
    dc_.SetTextColor(color);
    dc_.SelectFont(font.Handle());
    dc_.TextOut(labelLeft, top + font.AscentShift(), label);
    dc_.SetTextColor(textColor_);
    // The device context still holds the label's font, so the run's font has to be selected again
    // before more text is drawn. The text colour is put back just above for the same reason.
    fontPending_ = true;
}

// The arrow is laid out on a grid 10 units wide and 7 high, centred in the character's cell. In a
// cell 30 pixels wide with a unit of 1, the grid starts 10 pixels from the left.
void LinePainter::DrawLineBreakMark(int32_t index)
{
    const int32_t u = UILineThickness();
    const int32_t left = CharX(index);
    const int32_t x = left + (CharX(index + 1) - left - 10 * u) / 2;
    const int32_t t = TextTop() + (TextBottom() - TextTop() - 7 * u) / 2;
    const uint32_t color = MarkColor();
    Fill({x + u, t + 4 * u, x + 10 * u, t + 5 * u}, color); // bar
    Fill({x + 9 * u, t, x + 10 * u, t + 4 * u}, color);     // riser
    // Two overlapping blocks, 3 and then 5 units high, form a head that points left.
    Fill({x + u, t + 3 * u, x + 3 * u, t + 6 * u}, color);  // arrow head
    Fill({x + 2 * u, t + 2 * u, x + 4 * u, t + 7 * u}, color);
}

void LinePainter::DrawTab(int32_t index)
{
    if (fontPending_)
        SelectRunFont();
    // The second byte of the code value holds the tab: the low four bits are its type, the high
    // four its leader. A byte of 0x12 gives type 2 and leader 1, the dot. Leaders above 3 are
    // drawn as 3, which keeps the index inside kLeaderChars.
    const int32_t code = int32_t(codeValue_ >> 8 & 0xFF);
    const int32_t type = code & 0xF;
    const int32_t leader = std::min(code >> 4, 3);
    const int32_t left = CharX(index);
    const int32_t right = CharX(index + 1);
    const int32_t width = right - left;
    const char16_t ch = kLeaderChars[size_t(leader)];
    const int32_t charWidth = font_->GetCharWidth(ch);
    // The test for a positive character width also protects the division and the remainder below
    // from a zero divisor.
    if (leader != tlNone && charWidth > 0 && width > 0) {
        // Whole leader characters only, pushed right by the remainder so that they end at the
        // tab's end. A width of 100 with characters 8 wide gives 12 characters starting at left +
        // 4, or left + 2 for a centred tab. Underline leaders get a fifth more, here 14, and the
        // band clips what sticks out.
        int32_t count = width / charWidth;
        if (leader == tlUnderline)
            count += std::max(1, count * 20 / 100);
        const int32_t rest = width % charWidth;
        const int32_t start = left + (type == ttCentre ? rest / 2 : rest);
        const std::u16string leaders(size_t(count), ch);
        // Placed a measured width apart: the drawn glyph's own advance may differ from it
        // at some zooms, and the leader would stop short of the tab's end or run past it.
        const std::vector<int32_t> advances(size_t(count), charWidth);
        const platform::PixelRect band{left, y_, right, y_ + height_};
        dc_.SetTextColor(textColor_);
        dc_.SelectFont(font_->Handle());
        dc_.ExtTextOut(start, RunTop(*font_) + font_->AscentShift(),
                       leader == tlUnderline ? platform::kTextClipped : 0, &band, leaders,
                       advances);
    }
    if (marks_)
        DrawTabArrow(left, right);
}

// Centres a shaft of 6 units in the tab. A tab narrower than that lets the arrow stick out on both
// sides.
void LinePainter::DrawTabArrow(int32_t left, int32_t right)
{
    const int32_t u = UILineThickness();
    const int32_t a = 3 * u;
    const int32_t shaft = 2 * a;
    const int32_t x = left + (right - left - shaft) / 2;
    const int32_t middle = (TextTop() + TextBottom()) / 2;
    const uint32_t color = MarkColor();
    Fill({x, middle, x + shaft, middle + u}, color);
    // Builds the head from the tip backwards, each column taller than the one before: with a unit
    // of 1 the columns are 1, 5 and 9 pixels high.
    for (int32_t step = 0; step < 3; ++step) {
        const int32_t column = x + shaft - u - step * u;
        Fill({column, middle - 2 * step, column + u, middle + u + 2 * step}, color);
    }
}

// A hyphen that RoleOf calls Special has no width, so the mark is centred on the boundary between
// its neighbours and reaches over them, 3 units to the left and 4 to the right.
void LinePainter::DrawOptionalHyphenMark(int32_t index)
{
    const int32_t u = UILineThickness();
    const int32_t x = (CharX(index) + CharX(index + 1)) / 2;
    const int32_t top = TextTop() + 2 * u;
    const int32_t bottom = TextBottom() - 2 * u;
    const uint32_t color = MarkColor();
    Fill({x, top, x + u, bottom}, color);
    Fill({x + u, top, x + 4 * u, top + u}, color);
    Fill({x - 3 * u, bottom - u, x, bottom}, color);
}

// The whole number occupies a single character index, so its digits are placed by the font's
// advances and not by CharX. The frame belongs to the background pass and the digits to the text
// pass.
void LinePainter::DrawNoteNumber(int32_t index)
{
    WideString number = surroundings_.NoteNumberText(par_, line_.StartOffset + index);
    // A note without a number shows a question mark, so its place in the line is not blank.
    if (number.empty())
        number = u"?";
    const int32_t left = CharX(index);
    const int32_t right = CharX(index + 1);
    if (Has(kPaintBackground) && marks_)
        dc_.FrameRect({left, TextTop(), right, TextBottom()}, MarkColor());
    if (!Has(kPaintText))
        return;
    if (fontPending_)
        SelectRunFont();
    dc_.SetTextColor(textColor_);
    dc_.SelectFont(font_->Handle());
    int32_t x = left;
    for (char16_t ch : number) {
        dc_.TextOut(x, RunTop(*font_) + font_->AscentShift(), std::u16string_view(&ch, 1));
        x += font_->GetCharWidth(ch);
    }
}

void LinePainter::DrawFieldBracket(int32_t index, bool begin)
{
    const int32_t u = UILineThickness();
    const int32_t x = CharX(index);
    const int32_t top = TextTop();
    const int32_t bottom = TextBottom();
    const uint32_t color = dimmed_                    ? RunColor()
                           : view_.MarksColorInScheme ? palette_.PaletteColor(csSpecialSymbol)
                                                      : RunColor();
    const TFieldKind kind = owner_.KindOfField(ObjectHandle(codeValue_)).Kind;
    if (kind != fkCode && kind != fkBookmark)
        return; // notes, headers, shapes and the like show no brackets
    // A bookmark's mark is the same at its beginning and end: two arms that close in by one unit
    // per row until they meet over a stem, with a foot 8 units wide, all centred on the boundary.
    if (kind == fkBookmark) {
        const int32_t left = x - 4 * u;
        for (int32_t row = 0; row < 4; ++row) {
            Fill({left + row * u, top + row * u, left + (row + 2) * u, top + (row + 1) * u}, color);
            Fill({left + (6 - row) * u, top + row * u, left + (8 - row) * u, top + (row + 1) * u},
                 color);
        }
        Fill({left + 3 * u, top + 4 * u, left + 5 * u, bottom - 2 * u}, color);
        Fill({left, bottom - 2 * u, left + 8 * u, bottom}, color);
        return;
    }
    // Both offsets put the upright stroke at the same place over the boundary, with the arms
    // pointing into the field. With a unit of 2, an opening bracket covers x - 3 to x + 7 and a
    // closing one x - 9 to x + 1, and the upright lies from x - 3 to x + 1 in both.
    const int32_t left = begin ? x - 3 * u / 2 : x - 9 * u / 2;
    const int32_t right = left + 5 * u;
    Fill({left, top, right, top + 2 * u}, color);
    Fill({left, bottom - 2 * u, right, bottom}, color);
    if (begin)
        Fill({left, top, left + 2 * u, bottom}, color);
    else
        Fill({right - 2 * u, top, right, bottom}, color);
}

void LinePainter::DrawParPropertySquare()
{
    const TParAttrs &attrs = par_.Attrs();
    // Only a value of exactly 1 counts as switched on.
    const bool flagged = attrs.KeepWithNext == 1 || attrs.KeepTogether == 1 ||
                         attrs.PageBreakBefore == 1 || attrs.NoLineNumbers == 1;
    if (!marks_ || !view_.ParPropertyMarks || line_.Index != 0 || auxiliary_ || !flagged)
        return;
    const int32_t s = std::max(1, TwipsToPixels(kPropertySquareTwips));
    const int32_t inner = TwipsToPixels(surroundings_.BoxFrame(line_).InnerLeft);
    // Two square widths left of the inner edge, further left when the text starts before x_, but
    // at least 2 pixels inside x_. With s = 4 and inner = 20 the square starts at x_ + 12; with
    // inner = 0 it starts at x_ + 2.
    const int32_t left =
        x_ + std::max(std::max(2, s / 3), std::min(0, CharX(0) - x_) + inner - 2 * s);
    const int32_t top = TextTop() + (TextBottom() - TextTop() - s) / 2;
    const uint32_t color =
        dimmed_ ? palette_.AdjustToBackground(kSilver) : palette_.PaletteColor(csSpecialSymbol);
    Fill({left, top, left + s, top + s}, color);
}

void LinePainter::DrawCollapseMarker()
{
    if (preview_ || auxiliary_ || !line_.StartsParagraphText() || line_.StartOffset != 0)
        return;
    const CollapseMarker marker = surroundings_.CollapseMarkerOf(line_);
    if (marker == CollapseMarker::None)
        return;
    const int32_t m = kCollapseMarkerUnits * UILineThickness();
    // Leaves a gap as wide as the box between it and the text. With a unit of 1 the box is 11
    // wide, so text at 100 puts it at 78 to 89, and a label 20 wide moves it to 58 to 69.
    int32_t left = CharX(0) - 2 * m;
    if (line_.ShowsListLabel() && !par_.LabelPar()->Lines().empty()) {
        TLine &label = *par_.LabelPar()->Lines().front();
        left -= Zoom(label.GetCharX(label.Length) - label.GetCharX(0));
    }
    const int32_t top = TextTop() + (TextBottom() - TextTop() - m) / 2;
    const platform::PixelRect square{left, top, left + m, top + m};
    // The box is cleared first, so that nothing painted beneath it shows between the strokes.
    Fill(square, palette_.PaletteColor(csPageBackground));
    const uint32_t red = palette_.AdjustToBackground(kMarkerRed);
    const int32_t middle = m / 2;
    Fill({left + 2, top + middle, left + m - 2, top + middle + 1}, red);
    // The horizontal stroke alone reads as a minus; a collapsed heading gets the vertical one too,
    // which makes it a plus.
    if (marker == CollapseMarker::Collapsed)
        Fill({left + middle, top + 2, left + middle + 1, top + m - 2}, red);
    if (canvas_)
        canvas_->FrameRect(square, red);
    else
        dc_.FrameRect(square, red);
}
