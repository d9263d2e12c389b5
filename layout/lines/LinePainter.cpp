/*
 * Paints one line in up to three passes: background, text and overlay. Paint takes the scale and
 * view state, copies the line's text and walks its stored bytes from the format the line starts
 * with. Characters gather into a pending run, which is drawn when a drawing attribute changes, a
 * special character comes or the walk ends. Underlines are noted during the walk and drawn after
 * it. Horizontal positions come from the line's own measurements through CharX, so text, bars and
 * selection meet at the same pixels. consumed_ counts characters and must stay in step with plain_
 * and display_.
 */
#include "layout/lines/LinePainter.h"

#include "document/PlainTextStack.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/selection/TCompoundFragment.h"
#include "foundation/ProgramMemory.h"
#include "foundation/colors/BasicColors.h"
#include "foundation/colors/ColorContrast.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/pictures/PixelCanvas.h"
#include "layout/lines/LineLayoutContext.h"
#include "layout/lines/LineLayoutEngine.h"
#include "layout/lines/TLine.h"
#include "platform/DeviceContext.h"
#include "platform/LengthUnits.h"
#include "platform/MulDiv.h"
#include "platform/Region.h"

#include <QChar>

#include <algorithm>

namespace {

// Exact layout units times a zoom percentage are divided by this: at 100 % sixteen units make a
// pixel, at 200 % eight.
constexpr int32_t kExactPerScreen = 1600;
constexpr int32_t kUpdateMargin = 5;
constexpr int32_t kMinSelectionWidth = 2;
constexpr int32_t kFoundTextInflation = 2;
constexpr int32_t kMultipleSingle = 240;

// Attributes whose change ends the pending run.
bool ChangesDrawing(int32_t attr)
{
    return attr != caCharStyle && attr != caSpacing && attr != caKerning && attr != caLanguage &&
           attr != caHighlight;
}

} // namespace

LinePainter::LinePainter(TLine &line, platform::DeviceContext &dc, int32_t x, int32_t passes,
                         int32_t y)
    : line_(line), par_(*line.Par), owner_(*line.Par->Owner()), dc_(dc),
      palette_(GetPaintPalette()), target_(GetPaintTarget()), highlights_(GetHighlightCollector()),
      surroundings_(GetLineSurroundings()), x_(x), y_(y), passes_(passes)
{
}

void LinePainter::Paint()
{
    // The region test needs the pixel height and resolution set here, so Prepare comes first; the
    // text is copied only for a line that will be painted.
    Prepare();
    if (OutsideUpdateRegion())
        return;
    PrepareText();
    if (Has(kPaintBackground))
        FillParagraphShading();
    PaintListLabel();
    PaintLineNumber();
    if (Has(kPaintBackground)) {
        FillHighlights();
        ShadeFields();
        CollectSelection();
        DrawParPropertySquare();
        DrawCollapseMarker();
        if (passes_ == kPaintBackground)
            highlights_.NotePaintedExtent(owner_, y_, y_ + height_);
    }
    MakeDisplayCopy();
    Walk();
    // The walk leaves its last run pending; without this flush the end of the line would stay
    // undrawn and its underline unrecorded.
    Flush();
    if (Has(kPaintOverlay)) {
        DrawBarTabs();
        DrawUnderlines();
        DrawSpellingMarks();
        DrawParagraphBorders();
    }
    // A program grown past the pool limit measures the paragraph again on its next paint
    // rather than keep its widths.
    if (line_.IsLastOfPar() && IsAbovePoolMemoryLimit())
        par_.SetPositionCache(nullptr);
}

void LinePainter::Prepare()
{
    const LayoutScale scale = LineLayout().Context().ScaleOf(owner_);
    zoom_ = scale.zoomSetting;
    zoomInEffect_ = scale.zoomInEffect;
    // At 96 dpi with 150 % in effect this gives 144 pixels per inch, which TwipsToPixels and
    // FontHeight build on.
    ppi_ = platform::MulDiv(owner_.ScreenDpi(), zoomInEffect_, 100);
    height_ = line_.GetPixelHeight();
    preview_ = target_.IsPreviewOutput(owner_);
    view_ = target_.View(owner_);
    dimmed_ = target_.IsDimmed(par_);
    marks_ = view_.FormattingMarks && !preview_;
    marksInColor_ = marks_ && view_.StandardPalette && view_.MarksColorInScheme && !dimmed_;
    auxiliary_ = (par_.Flags() & kParIsListLabel) != 0;
    canvas_ = preview_ ? nullptr : CanvasDrawingWith(dc_);
}

void LinePainter::PrepareText()
{
    lineStartFormat_ = format_ = LineLayout().FormatAt(line_.FormatIndex);
    textColor_ = RunColor();
    ScopedPlainText text(par_);
    // Copied because the text is held just for the scope of ScopedPlainText, while plain_ is read
    // throughout the walk.
    plain_.assign(text.Text() + line_.StartOffset, size_t(line_.Length));
    if (line_.Length > 0)
        line_.ScreenWidth(0); // makes the width cache current for the zoom
}

bool LinePainter::OutsideUpdateRegion() const
{
    const platform::Region *update = target_.UpdateRegion(owner_);
    if (preview_ || !update)
        return false;
    const int32_t width = TwipsToPixels(surroundings_.BoxFrame(line_).Width);
    return !update->Intersects({x_ - kUpdateMargin, y_ - kUpdateMargin, x_ + width + kUpdateMargin,
                                y_ + height_ + kUpdateMargin});
}

int32_t LinePainter::CharX(int32_t n)
{
    // Indexes out of range land on the line's edges. n equal to Length gives the right edge, so
    // GetCharXs has to deliver one entry more than there are characters. With x_ at 100, an inner
    // left of 10 pixels and a position of 40 at 150 %, the result is 170.
    n = std::clamp(n, 0, line_.Length);
    if (xs_.empty()) {
        // x is the box's left edge; line positions start at its inner left.
        const int32_t origin = x_ + TwipsToPixels(surroundings_.BoxFrame(line_).InnerLeft);
        line_.GetCharXs(xs_);
        for (int32_t &x : xs_)
            x = origin + Zoom(x);
    }
    return xs_[size_t(n)];
}

int32_t LinePainter::Zoom(int32_t pixels) const
{
    return zoom_ == 100 ? pixels : platform::MulDiv(pixels, zoom_, 100);
}

// The screen's pixels are square: one conversion serves both directions.
int32_t LinePainter::TwipsToPixels(int32_t twips) const
{
    return platform::MulDiv(twips, ppi_, kTwipsPerInch);
}

int32_t LinePainter::FontHeight(int32_t halfPoints) const
{
    // Negative in the manner of GDI, where that asks for a character height and not a cell height.
    // 24 half-points at 96 pixels per inch give 24 * 96 / 144 = 16, so -16; tiny sizes stop at 3
    // pixels.
    return -std::max(3, platform::MulDiv(halfPoints, ppi_, 144));
}

// Gives the baseline's distance below y_ in pixels; a larger raiseTwips makes it smaller. A drop
// cap goes 80 % down its box below the space above. A negative LineSpacing without a multiple is
// an exact height, so -240 puts the baseline 192 twips below that space. Otherwise the measured
// ascent decides.
int32_t LinePainter::BaselineFor(int32_t raiseTwips) const
{
    const TParAttrs &attrs = par_.Attrs();
    const int32_t above = line_.GetSpaceAbove();
    if (line_.Flags & kLineDropCap) {
        const int32_t box = surroundings_.BoxFrame(line_).Height;
        return TwipsToPixels(platform::MulDiv(box - above, 80, 100) + above - raiseTwips);
    }
    const int32_t spacing = attrs.LineSpacing;
    if (attrs.LineMultiple != 1 && spacing < 0)
        return TwipsToPixels(above + platform::MulDiv(-spacing, 80, 100) - raiseTwips);
    const MeasureScale scale = LineLayout().ScaleFor(owner_, false);
    int32_t baseline = platform::MulDiv(scale.FromTwips(above - raiseTwips) + line_.Ascent,
                                        zoomInEffect_, kExactPerScreen);
    // A multiple below single lifts the baseline by a share of the descent: with spacing 180 and a
    // descent of 8 pixels, 8 * 60 / 240 = 2 pixels.
    if (attrs.LineMultiple == 1 && spacing < kMultipleSingle)
        baseline -= TwipsToPixels(scale.ToTwips(line_.Descent)) * (kMultipleSingle - spacing) /
                    kMultipleSingle;
    return baseline;
}

int32_t LinePainter::TextTop() const
{
    return y_ + BaselineFor(0) - platform::MulDiv(line_.TextAscent, zoomInEffect_, kExactPerScreen);
}

int32_t LinePainter::TextBottom() const
{
    return y_ + BaselineFor(0) + platform::MulDiv(line_.Descent, zoomInEffect_, kExactPerScreen);
}

void LinePainter::Fill(const platform::PixelRect &rect, uint32_t color)
{
    if (canvas_)
        canvas_->FillRect(rect, color);
    else
        dc_.FillRect(rect, color);
}

void LinePainter::CollectSelection()
{
    if (preview_ || auxiliary_)
        return;
    for (int32_t kind = 0; kind < kHighlightKindCount; ++kind) {
        if (kind == hkSelection && highlights_.SkipsSelection(line_))
            continue;
        AddSelectedRanges(kind);
    }
}

void LinePainter::AddSelectedRanges(int32_t kind)
{
    const TCompoundFragment *ranges = highlights_.HighlightRanges(owner_, kind);
    int32_t first = 0;
    int32_t last = 0;
    if (!ranges || !line_.FindSelectedRanges(*ranges, first, last))
        return;
    const int32_t par = par_.GetIndex();
    const int32_t grow = kind == hkSelection && view_.FoundTextShowing ? kFoundTextInflation : 0;
    for (int32_t i = first; i <= last; ++i) {
        const TTextRange &range = *ranges->GetRange(i);
        if (range.Start.Par == range.End.Par && range.Start.Offset == range.End.Offset)
            continue; // a caret selects nothing
        // A range from offset 20 to 55 on a line starting at 40 gives -20 and 15; CharX pulls the
        // negative one to the line's left edge.
        const int32_t from = range.Start.Par < par ? 0 : range.Start.Offset - line_.StartOffset;
        const int32_t to =
            range.End.Par > par ? line_.Length : range.End.Offset - line_.StartOffset;
        const int32_t left = CharX(from);
        const int32_t right = std::max(CharX(to), left + kMinSelectionWidth);
        highlights_.AddHighlightRect(owner_, kind,
                                     {left - grow, y_ - grow, right + grow, y_ + height_ + grow});
    }
}

void LinePainter::Walk()
{
    const TMemory &text = par_.Text();
    const int32_t end = line_.StartByte + line_.ByteLength;
    int32_t pos = line_.StartByte;
    ParTextItem item;
    consumed_ = 0;
    while (pos < end && NextTextItem(text, pos, item)) {
        if (!item.IsCode) {
            // A stored text item may run on past the line, so it is cut at end: 40 bytes from
            // position 10 with end at 30 give 10 units of two bytes.
            const int32_t units = (std::min(item.Pos + item.Bytes, end) - item.Pos) / 2;
            for (int32_t i = 0; i < units && consumed_ < line_.Length; ++i)
                TextUnit(UnitAt(text.Data(), item.Pos + 2 * i));
        } else if (IsAttrCode(item.Code)) {
            AttrCode(item.Code, int32_t(item.Value));
        } else if (IsCharCode(item.Code) && consumed_ < line_.Length) {
            CharCode(item.Code, item.Value);
        } else if (IsFieldCode(item.Code) && Has(kPaintBackground) && marks_ &&
                   !surroundings_.HidesFieldBrackets(owner_, item.Value)) {
            codeValue_ = item.Value;
            DrawFieldBracket(consumed_, item.Code == icFieldBegin);
        }
    }
}

void LinePainter::AttrCode(int32_t attr, int32_t value)
{
    // The pending run has to be drawn before format_ changes, because drawing reads it. A font
    // change is just noted here and carried out at the next run, so several codes in a row cost
    // one selection.
    if (ChangesDrawing(attr))
        Flush();
    format_[attr] = value;
    if (attr == caColor)
        textColor_ = RunColor();
    else if (attr == caFont || attr == caSize || attr == caBold || attr == caItalic ||
             attr == caSmallCaps || attr == caAllCaps || attr == caVerticalPos || attr == caScale)
        fontPending_ = true;
}

void LinePainter::TextUnit(char16_t unit)
{
    const int32_t index = consumed_++;
    // Plain text extends the pending run. The other roles flush it first, which keeps the
    // characters of a run adjacent.
    switch (RoleOf(index, unit)) {
    case CharRole::Text:
        if (runCount_ == 0)
            runStart_ = index;
        ++runCount_;
        break;
    case CharRole::OwnRun:
        Flush();
        DrawOwnRun(index, display_[size_t(index)]);
        break;
    case CharRole::Special:
        Flush();
        SpecialChar(index, unit);
        break;
    }
}

void LinePainter::CharCode(uint8_t code, uint32_t value)
{
    if (code == icObject) {
        Flush();
        DrawObject(consumed_++, ObjectHandle(value));
        return;
    }
    if (code == icSectionBreak) {
        Flush();
        const int32_t kind = LineLayout().Context().SectionBreakKind(owner_, value);
        // Labels 2 to 5 stand for section kinds 0 to 3; a kind outside that range is pulled to the
        // nearer end.
        if (Has(kPaintBackground) && marks_)
            DrawBreakLabel(consumed_, 2 + std::clamp(kind, 0, 3));
        ++consumed_;
        return;
    }
    codeValue_ = value;
    TextUnit(plain_[size_t(consumed_)]);
}

void LinePainter::Flush()
{
    if (runCount_ == 0)
        return;
    const int32_t first = runStart_;
    const int32_t count = runCount_;
    runCount_ = 0;
    DrawRun(first, count);
}

void LinePainter::DrawRun(int32_t first, int32_t count)
{
    if (fontPending_)
        SelectRunFont();
    if (Has(kPaintOverlay) && format_[caUnderline] != 0)
        RecordUnderline(first, count);
    if (Has(kPaintText))
        DrawEffects(first, count);
    if (Has(kPaintOverlay) && (format_[caStrike] || format_[caDoubleStrike]))
        DrawStrike(first, count);
}

void LinePainter::DrawOwnRun(int32_t index, char16_t glyph)
{
    // Expects the pending run to be flushed already, since runStart_ and runCount_ are overwritten
    // below. A waiting font is selected first because SelectRunFont also resets textColor_, which
    // would wipe out the mark's colour if it happened later in DrawRun.
    if (fontPending_)
        SelectRunFont();
    const uint32_t saved = textColor_;
    const bool mark = glyph != plain_[size_t(index)];
    if (marksInColor_ && mark)
        textColor_ = MarkColor();
    markFont_ = marks_ && mark && NeedsMarkFont(glyph);
    if (markFont_)
        SelectRunFont();
    runStart_ = index;
    runCount_ = 1;
    Flush();
    textColor_ = saved;
    if (markFont_) {
        markFont_ = false;
        fontPending_ = true;
    }
}

void LinePainter::SelectRunFont()
{
    font_ = &RunFont(false);
    if (!markFont_)
        textColor_ = RunColor();
    fontPending_ = false;
}

TSharedFont &LinePainter::RunFont(bool smallCapsPiece)
{
    // Of 100 half-points a small-caps piece gets 80, raised or lowered text 65, and a piece within
    // such text 52, which is 80 % of 65.
    const bool raised = format_[caVerticalPos] == 1 || format_[caVerticalPos] == 2;
    int32_t percent = 100;
    if (smallCapsPiece)
        percent = raised ? 52 : 80;
    else if (raised)
        percent = 65;
    TCharAttrs attrs = format_;
    attrs[caSize] = platform::MulDiv(format_[caSize], percent, 100);
    if (markFont_)
        attrs[caFont] = DefaultCharAttrs()[caFont];
    return FontManager().SelectSharedFont(FontAttrs(attrs.Attr), FontHeight(attrs[caSize]), true,
                                          &dc_);
}

uint32_t LinePainter::RunColor() const
{
    // The first match wins: dimming overrides even an explicit colour, and shading matters just
    // for automatic text.
    if (dimmed_)
        return palette_.AdjustToBackground(kSilver);
    if (format_[caColor] != kAutoColor)
        return uint32_t(format_[caColor]);
    const uint32_t text = palette_.PaletteColor(csAutoText);
    const int32_t shading = par_.Attrs().Shading;
    if (shading != kAutoColor)
        return PickContrastingColor(text, uint32_t(shading));
    return text;
}

// y0: where the run's character cells start. Raised and lowered text keeps the baseline
// it would have at 65 % of the size; small-caps pieces are measured from their 80 % size.
int32_t LinePainter::RunTop(const TSharedFont &font) const
{
    // Twenty twips make a point, so a caRaise of 3 lifts the baseline 60 twips.
    const int32_t baseline = y_ + BaselineFor(format_[caRaise] * 20);
    const int32_t ascent = font.Metrics().ascent;
    const int32_t descent = font.Descent();
    const bool smallCaps = format_[caSmallCaps] != 0;
    const TSharedFont *full = font_;
    const bool piece = smallCaps && full && &font != full;
    // The metrics of a small-caps piece are scaled back to the run font's size, so both parts of a
    // run are shifted equally and share a baseline.
    auto at65 = [piece](int32_t v) { return piece ? platform::MulDiv(v, 100, 80) : v; };
    switch (format_[caVerticalPos]) {
    case 1: {
        // An ascent of 13 means 20 at full size, so the text moves up 7 and its cells begin where
        // full-size ones would. Lowered text moves down by the same rule, applied to the descent.
        const int32_t a = at65(ascent);
        return baseline - (platform::MulDiv(a, 100, 65) - a) - ascent;
    }
    case 2: {
        const int32_t d = at65(descent);
        return baseline + (platform::MulDiv(d, 100, 65) - d) - ascent;
    }
    default:
        return baseline - ascent;
    }
}

void LinePainter::DrawEffects(int32_t first, int32_t count)
{
    const int32_t height = font_->LineHeight();
    const uint32_t color = textColor_;
    if (format_[caShadow]) {
        // A line height of 50 gives an offset of 2, and one more with an outline so that the
        // shadow clears the outline's one-pixel spread. The shadow is drawn first and so lies
        // under the text.
        const int32_t s = std::max(1, height * 4 / 100) + (format_[caOutline] ? 1 : 0);
        dc_.SetTextColor(kSilver);
        DrawRunPieces(first, count, s, s);
    }
    dc_.SetTextColor(color);
    if (format_[caOutline]) {
        // Eight copies shifted by one pixel, then the letters in the page colour on top, leave
        // just a rim showing.
        for (int32_t dy = -1; dy <= 1; ++dy)
            for (int32_t dx = -1; dx <= 1; ++dx)
                if (dx || dy)
                    DrawRunPieces(first, count, dx, dy);
        dc_.SetTextColor(palette_.PaletteColor(csPageBackground));
        DrawRunPieces(first, count, 0, 0);
    } else if (format_[caEmboss] || format_[caEngrave]) {
        const int32_t e = std::max(1, height * 2 / 100) * (format_[caEmboss] ? -1 : 1);
        dc_.SetTextColor(kGrey);
        DrawRunPieces(first, count, 0, 0);
        dc_.SetTextColor(color);
        DrawRunPieces(first, count, e, e);
    } else {
        DrawRunPieces(first, count, 0, 0);
    }
    // The hyphen takes the run's colour, which outlining has replaced with the page colour by now.
    dc_.SetTextColor(color);
    DrawLineEndHyphen(first, count);
}

// Small caps: lower-case stretches in the small-caps font, the rest in the run font.
void LinePainter::DrawRunPieces(int32_t first, int32_t count, int32_t dx, int32_t dy)
{
    if (!format_[caSmallCaps] || format_[caAllCaps]) {
        DrawRunText(*font_, first, count, dx, dy);
        return;
    }
    int32_t start = first;
    const int32_t end = first + count;
    while (start < end) {
        // "McKay" is drawn as M, c, K and ay; characters without case go with the capitals.
        const bool lower = QChar(display_[size_t(start)]).isLower();
        int32_t stop = start + 1;
        while (stop < end && QChar(display_[size_t(stop)]).isLower() == lower)
            ++stop;
        TSharedFont &font = lower ? RunFont(true) : *font_;
        DrawRunText(font, start, stop - start, dx, dy);
        start = stop;
    }
}

void LinePainter::DrawRunText(TSharedFont &font, int32_t first, int32_t count, int32_t dx,
                              int32_t dy)
{
    std::u16string text = display_.substr(size_t(first), size_t(count));
    // Capitalizing works one unit at a time and so keeps the length, which must match the number
    // of advances.
    if (format_[caAllCaps] || format_[caSmallCaps])
        for (char16_t &ch : text)
            ch = QChar(ch).toUpper().unicode();
    std::vector<int32_t> advances(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
        advances[size_t(i)] = line_.ScreenWidth(first + i);
    dc_.SelectFont(font.Handle());
    dc_.ExtTextOut(CharX(first) + dx, RunTop(font) + dy + font.AscentShift(), 0, nullptr, text,
                   advances);
}

void LinePainter::DrawLineEndHyphen(int32_t first, int32_t count)
{
    // The hyphen belongs to the run that reaches the line's end; without this test earlier runs
    // would add one too.
    if (!(line_.Flags & kLineEndsAtHyphenPoint) || first + count < line_.Length)
        return;
    const platform::FontHandle *handle = font_->Handle();
    if (!handle)
        return;
    // The screen widths end at the last letter; the hyphen's room lies after it.
    dc_.SelectFont(handle);
    dc_.TextOut(CharX(line_.Length), RunTop(*font_) + font_->AscentShift(), u"-");
}

void LinePainter::DrawStrike(int32_t first, int32_t count)
{
    // The paragraph mark gets no bar. A run holds at least one character here, so plain_ is not
    // empty when back() reads it.
    if (first + count == line_.Length && line_.IsLastOfPar() && plain_.back() == scParMark)
        --count;
    if (count <= 0)
        return;
    // For an ascent of 100 the bar is 7 thick and starts 70 below the top; a double strike has
    // bars from 60 to 67 and from 74 to 81.
    const int32_t ascent = font_->Metrics().ascent;
    const int32_t top = RunTop(*font_);
    const int32_t thickness = std::max(1, platform::MulDiv(ascent, 7, 100));
    uint32_t color = textColor_;
    if ((format_[caEmboss] || format_[caEngrave]) && color == kWhite)
        color = palette_.PaletteColor(csAutoText);
    const int32_t left = CharX(first);
    const int32_t right = CharX(first + count);
    if (format_[caDoubleStrike]) {
        const int32_t bar = top + platform::MulDiv(ascent, 60, 100);
        Fill({left, bar, right, bar + thickness}, color);
        Fill({left, bar + 2 * thickness, right, bar + 3 * thickness}, color);
        return;
    }
    const int32_t bar = top + platform::MulDiv(ascent, 70, 100);
    Fill({left, bar, right, bar + thickness}, color);
}

void LinePainter::RecordUnderline(int32_t first, int32_t count)
{
    // Unlike in DrawStrike, the paragraph mark is left out only on ordinary lines; an auxiliary
    // line such as a list label keeps its underline to the end.
    if (!auxiliary_ && first + count == line_.Length && line_.IsLastOfPar() &&
        plain_.back() == scParMark)
        --count;
    if (count <= 0)
        return;
    UnderlineRecord record;
    record.First = first;
    record.End = first + count;
    // Position, colour and format are stored because the walk may change them before the
    // underlines are drawn.
    record.Top = RunTop(*font_);
    record.Ascent = int16_t(font_->Metrics().ascent);
    record.Descent = int16_t(font_->Descent());
    record.Color = textColor_;
    record.Format = format_;
    underlines_.push_back(record);
}
