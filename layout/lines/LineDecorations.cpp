// The decorations of line painting: paragraph shading and borders, highlight colours,
// field shading, bar tabs, underlines and spelling marks.
#include "document/BorderLineType.h"
#include "document/ParagraphOwner.h"
#include "document/TBorderSet.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/fields/FieldNames.h"
#include "foundation/LineDrawing.h"
#include "foundation/TTabManager.h"
#include "foundation/colors/BasicColors.h"
#include "foundation/pictures/PixelCanvas.h"
#include "layout/lines/LinePainter.h"
#include "layout/lines/TLine.h"
#include "platform/DeviceContext.h"
#include "platform/MulDiv.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Divisor that, together with zoomInEffect_, turns a line's ascent and descent into pixels: a sum
// of 320 at a zoom value of 100 gives 20.
constexpr int32_t kExactPerScreen = 1600;
constexpr int32_t kMultipleSingle = 240;
constexpr int32_t kBarTabTwips = 20;

// Halfway to white: how dimmed lines show colours.
uint32_t Lighten(uint32_t color)
{
    // Works on each of the three colour bytes separately, so no carry passes between them: 0
    // becomes 127, 100 becomes 177 and 255 stays 255.
    uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t channel = color >> shift & 0xFF;
        result |= (channel + (255 - channel) / 2) << shift;
    }
    return result;
}

// A line counts only when its type is set, is not the empty type and its width is positive. Layout
// and drawing both ask here, so a missing border takes no room and paints nothing.
bool HasLine(const TBorderLine &line)
{
    return line.Type != kNoBorderLine && line.Type != kUnsetCharAttr && line.Width > 0;
}

bool SameUnderlineRun(const UnderlineRecord &a, const UnderlineRecord &b)
{
    const int32_t ra = a.Format[caRaise];
    const int32_t rb = b.Format[caRaise];
    // Lowered runs may differ in depth and still share an underline, but raised runs must match
    // exactly: -3 and -6 merge, 3 and 6 do not, and neither merges with 0.
    const bool sameRaise = (ra > 0) == (rb > 0) && (ra < 0) == (rb < 0) && (ra <= 0 || ra == rb);
    return b.First == a.End && a.Format[caUnderline] == b.Format[caUnderline] &&
           a.Color == b.Color && a.Format[caUnderlineColor] == b.Format[caUnderlineColor] &&
           (a.Format[caVerticalPos] == 2) == (b.Format[caVerticalPos] == 2) && sameRaise;
}

// Adjacent records of the same look become one underline with the largest ascent.
std::vector<UnderlineRecord> MergeUnderlines(const std::vector<UnderlineRecord> &records)
{
    // Each record is compared with the last merged one alone, so the records must come in line
    // order.
    std::vector<UnderlineRecord> merged;
    for (const UnderlineRecord &record : records) {
        if (merged.empty() || !SameUnderlineRun(merged.back(), record)) {
            merged.push_back(record);
            continue;
        }
        UnderlineRecord &last = merged.back();
        last.End = record.End;
        // Ascent, descent and top are taken over together, since the underline's position is
        // worked out from the top plus the ascent of one and the same record.
        if (record.Ascent > last.Ascent) {
            last.Ascent = record.Ascent;
            last.Descent = record.Descent;
            last.Top = record.Top;
        }
        // The merged underline stays bold only if every record in it is bold.
        if (!record.Format[caBold])
            last.Format[caBold] = 0;
    }
    return merged;
}

bool IsWordChar(char16_t ch)
{
    return ch != u' ' && ch >= 0x0C;
}

} // namespace

platform::PixelRect LinePainter::FillBand(int32_t top, int32_t spaceAbove) const
{
    const int32_t textHeight =
        platform::MulDiv(line_.Ascent + line_.Descent, zoomInEffect_, kExactPerScreen);
    return {0, top + spaceAbove, 0, top + std::min(textHeight + spaceAbove, height_)};
}

// Works out the rectangle that shading and borders share, once per painter. Later calls return the
// stored frame, so the line and position it depends on must not change in between.
platform::PixelRect LinePainter::GetParagraphFrame()
{
    if (frameMade_)
        return frame_;
    frameMade_ = true;
    const TParAttrs &attrs = par_.Attrs();
    const LineBoxFrame box = surroundings_.BoxFrame(line_);
    const TBorderSet *set = attrs.BorderSet > 0 ? GetBorderSet(attrs.BorderSet) : nullptr;
    auto side = [&](int32_t which) {
        return set && HasLine(set->Lines[which])
                   ? TwipsToPixels(set->Lines[which].Width + set->Lines[which].Spacing)
                   : 0;
    };
    // Only a negative first indent counts, so a hanging first line lies inside the frame: a left
    // indent of 720 with a first indent of -360 starts the frame at 360 from the inner edge. The
    // border with its spacing is added outside the text.
    int32_t left =
        x_ +
        TwipsToPixels(box.InnerLeft + attrs.LeftIndent + std::min<int32_t>(0, attrs.FirstIndent)) -
        side(bsLeft);
    int32_t right =
        x_ + TwipsToPixels(box.Width - box.InnerRight - attrs.RightIndent) + side(bsRight);
    // In these view modes borders and shading may not reach beyond the box.
    if (owner_.ViewMode() != 0) {
        left = std::max(left, x_);
        right = std::min(right, x_ + TwipsToPixels(box.Width));
    }
    const int32_t index = par_.GetIndex();
    int32_t groupFirst = index;
    int32_t groupLast = index;
    owner_.GetBorderGroup(index, groupFirst, groupLast);
    int32_t top = y_;
    // Only the first line of a border group leaves out the space above it. Within the group the
    // frame covers that space, so shading and side borders run on without gaps between paragraphs.
    if (groupFirst == index && line_.Index == 0) {
        const int32_t above = line_.GetSpaceAbove();
        if (set && HasLine(set->Lines[bsTop])) {
            const TBorderLine &line = set->Lines[bsTop];
            // The top border is placed inside the space above the text. If the space less the
            // border's spacing makes 10 pixels and the border is 2 thick, the frame starts 8
            // pixels down; a border that does not fit starts at the line's top.
            top += std::max(0, TwipsToPixels(above - line.Spacing) - TwipsToPixels(line.Width));
        } else {
            top += TwipsToPixels(above);
        }
    }
    int32_t bottom = y_ + height_;
    if (groupLast == index && line_.IsLastOfPar())
        bottom -= TwipsToPixels(par_.SpaceAfterInEffect);
    frame_ = {left, top, right, bottom};
    return frame_;
}

void LinePainter::FillParagraphShading()
{
    const int32_t shading = par_.Attrs().Shading;
    // Of the lines in one flow run, only the one flagged as first fills the shading.
    const bool continuedFlow = (line_.Flags & kLineInFlow) && !(line_.Flags & kLineFirstOfRun);
    if (shading == kAutoColor || auxiliary_ || (line_.Flags & kLineDropCap) || continuedFlow)
        return;
    const uint32_t color = dimmed_ ? Lighten(uint32_t(shading)) : uint32_t(shading);
    Fill(GetParagraphFrame(), color);
}

void LinePainter::FillHighlights()
{
    if (!(line_.Flags & kLineHasHighlight) || auxiliary_)
        return;
    const TParAttrs &attrs = par_.Attrs();
    const int32_t above = TwipsToPixels(line_.GetSpaceAbove());
    const int32_t textHeight =
        platform::MulDiv(line_.Ascent + line_.Descent, zoomInEffect_, kExactPerScreen);
    int32_t top = y_;
    // With a fixed spacing, stored as a negative value, the text sits at the bottom of the line,
    // so the band moves down by the surplus: 30 pixels of spacing and text 20 high move it by 10.
    if (attrs.LineMultiple != 1 && attrs.LineSpacing < 0)
        top += std::max(0, TwipsToPixels(-attrs.LineSpacing) - textHeight);
    // Singly spaced lines without paragraph space are filled to their full height, so that
    // highlights on successive lines touch. Otherwise the band covers the text alone and leaves
    // the spacing unpainted.
    const bool single = attrs.LineMultiple == 1 && attrs.LineSpacing == kMultipleSingle;
    const bool spaceBefore = line_.Index == 0 && par_.SpaceBeforeInEffect > 0;
    const bool spaceAfter = line_.IsLastOfPar() && par_.SpaceAfterInEffect > 0;
    platform::PixelRect band = single && !spaceBefore && !spaceAfter
                                   ? platform::PixelRect{0, top, 0, top + height_}
                                   : FillBand(top, above);
    int32_t color = lineStartFormat_[caHighlight];
    int32_t spanStart = 0;
    int32_t count = 0;
    // Paints the span gathered so far in the current colour and starts the next one. It has to run
    // before the colour changes, and an empty or uncoloured span only moves the start.
    auto close = [&] {
        if (color != kAutoColor && count > spanStart) {
            band.left = CharX(spanStart);
            band.right = CharX(count);
            Fill(band, dimmed_ ? Lighten(uint32_t(color)) : uint32_t(color));
        }
        spanStart = count;
    };
    const TMemory &text = par_.Text();
    const int32_t end = line_.StartByte + line_.ByteLength;
    int32_t pos = line_.StartByte;
    ParTextItem item;
    while (pos < end && NextTextItem(text, pos, item)) {
        if (!item.IsCode) {
            // Text takes two bytes per character, and an item that runs on into the next line is
            // cut at this line's end.
            count += (std::min(item.Pos + item.Bytes, end) - item.Pos) / 2;
            continue;
        }
        if (item.Code == caHighlight) {
            close();
            color = int32_t(item.Value);
        } else if (item.Code == icSpecialChar) {
            const uint32_t kind = item.Value & 0xFF;
            // The paragraph mark and the breaks end the line's highlight, so they are not coloured
            // themselves.
            if (kind >= scParMark && kind <= scPageBreak)
                break;
            ++count;
        } else if (item.Code == icSectionBreak || item.Code == icCellEnd || item.Code == icRowEnd) {
            break;
        } else if (item.Code == icObject) {
            ++count;
        }
    }
    // The last span has no following colour change to close it.
    close();
}

void LinePainter::ShadeFields()
{
    const bool wanted =
        view_.FieldShading == 2 ? !view_.PrintPreview : view_.FieldShading == 1 && marks_;
    if (!wanted || auxiliary_ || preview_ || !(par_.Flags() & kParHasFields) ||
        !(line_.Flags & kLineIsNew))
        return;
    // The flag is cleared here and set again only when a field really gets shaded. A line without
    // shaded fields therefore skips the walk on later paints until the flag is set anew.
    line_.Flags &= ~kLineIsNew;
    uint32_t color = dimmed_ ? Lighten(kSilver) : kSilver;
    color = palette_.AdjustToColor(color, uint32_t(par_.Attrs().Shading));
    std::vector<std::pair<uint32_t, int32_t>> open; // field and start index in the line
    const TMemory &text = par_.Text();
    const int32_t end = line_.StartByte + line_.ByteLength;
    int32_t pos = 0;
    // The walk begins at the paragraph's start, because a field may open on an earlier line.
    // Counting from minus the line's offset makes the count 0 at the line's first character: a
    // line starting at 50 begins at -50.
    int32_t count = -line_.StartOffset;
    ParTextItem item;
    auto shade = [&](uint32_t field, int32_t from, int32_t to) {
        const FieldKind kind = owner_.KindOfField(ObjectHandle(field));
        if (kind.Kind != fkCode || kind.Type == ftSymbol || kind.Type == ftHyperlink || to <= from)
            return;
        Fill({CharX(from), y_, CharX(to), y_ + height_}, color);
        line_.Flags |= kLineIsNew;
    };
    while (pos < end && NextTextItem(text, pos, item)) {
        if (!item.IsCode) {
            count += item.Bytes / 2;
            continue;
        }
        if (IsCharCode(item.Code)) {
            ++count;
        } else if (item.Code == icFieldBegin) {
            // A field opened on an earlier line is shaded from this line's first character.
            open.emplace_back(item.Value, std::max(0, count));
        } else if (item.Code == icFieldEnd) {
            // Searches from the most recently opened field backwards. An end without a matching
            // beginning is ignored.
            auto at = std::find_if(open.rbegin(), open.rend(),
                                   [&](const auto &f) { return f.first == item.Value; });
            if (at == open.rend())
                continue;
            if (count >= 0)
                shade(at->first, at->second, count);
            // Erasing needs a forward iterator, and the base of the next reverse position points
            // at the element just found.
            open.erase(std::next(at).base());
        }
    }
    // Fields still open here continue on a later line, so they are shaded to the end of this one.
    for (const auto &[field, start] : open)
        shade(field, start, line_.Length);
}

void LinePainter::DrawBarTabs()
{
    const TTabTable &tabs = TabManager().Table(par_.Attrs().TabTable);
    const int32_t width = std::max(1, TwipsToPixels(kBarTabTwips));
    for (TTabWord word : tabs) {
        if (TabWordType(word) != ttBar)
            continue;
        const int32_t x = x_ + TwipsToPixels(TabWordPosition(word));
        // The bar is made by inverting what is already there, so painting it twice over the same
        // pixels would remove it.
        dc_.InvertRect({x, y_, x + width, y_ + height_});
    }
}

void LinePainter::DrawUnderlines()
{
    for (const UnderlineRecord &merged : MergeUnderlines(underlines_)) {
        if (merged.Format[caUnderline] != 2) {
            DrawUnderline(merged);
            continue;
        }
        // Words only: a single underline under each word.
        UnderlineRecord word = merged;
        word.Format[caUnderline] = 1;
        for (int32_t i = merged.First; i < merged.End;) {
            while (i < merged.End && !IsWordChar(plain_[size_t(i)]))
                ++i;
            word.First = i;
            while (i < merged.End && IsWordChar(plain_[size_t(i)]))
                ++i;
            word.End = i;
            // Trailing spaces leave an empty word at the end, which must not be drawn.
            if (word.End > word.First)
                DrawUnderline(word);
        }
    }
    underlines_.clear();
}

void LinePainter::DrawUnderline(const UnderlineRecord &record)
{
    const TCharAttrs &f = record.Format;
    const uint32_t color =
        f[caUnderlineColor] != kAutoColor ? uint32_t(f[caUnderlineColor]) : record.Color;
    const int32_t size = record.Ascent + record.Descent;
    if (f[caShadow]) {
        // The shadow is 4 percent of the text height, at least 1 pixel, plus 1 for outlined text:
        // a height of 50 gives 2, or 3 with an outline. It is drawn first so that the underline
        // covers it.
        const int32_t s = std::max(1, size * 4 / 100) + (f[caOutline] ? 1 : 0);
        DrawUnderlineShape(record, s, s, kSilver);
    }
    if (f[caEmboss] || f[caEngrave]) {
        // Embossed text shifts the coloured line up and left over the grey one, engraved text down
        // and right. The return keeps the plain underline from being drawn as well.
        const int32_t e = std::max(1, size * 2 / 100) * (f[caEmboss] ? -1 : 1);
        DrawUnderlineShape(record, 0, 0, kGrey);
        DrawUnderlineShape(record, e, e, color);
        return;
    }
    DrawUnderlineShape(record, 0, 0, color);
}

void LinePainter::DrawUnderlineShape(const UnderlineRecord &record, int32_t dx, int32_t dy,
                                     uint32_t color)
{
    const TCharAttrs &f = record.Format;
    const int32_t a = record.Ascent;
    // Effects push the underline down by the largest of their offsets, not by their sum: with an
    // ascent of 50, shadow gives 2 and outline 1, so it moves by 2.
    const int32_t lift = std::max({f[caShadow] ? platform::MulDiv(a, 4, 100) : 0,
                                   f[caEmboss] || f[caEngrave] ? platform::MulDiv(a, 2, 100) : 0,
                                   f[caOutline] ? 1 : 0});
    const int32_t base = record.Top + a + dy + lift;
    const UnderlineShape shape = UnderlineShapeFor(f[caUnderline], a, f[caBold] != 0,
                                                   SpellingWavePeriod(owner_.ScreenDpi()));
    const int32_t left = CharX(record.First) + dx;
    const int32_t right = CharX(record.End) + dx;
    const int32_t top = base + shape.Offset;
    // Outside previews, dashes and waves are measured from a common origin and not from the run's
    // left edge, so neighbouring pieces continue the same pattern.
    const int32_t origin = preview_ ? left : target_.PatternOriginX(owner_);
    switch (shape.Drawing) {
    case UnderlineDrawing::Bars:
        Fill({left, top, right, top + shape.Thickness}, color);
        if (shape.SecondGap > 0)
            Fill({left, top + shape.SecondGap, right, top + shape.SecondGap + shape.Thickness},
                 color);
        break;
    case UnderlineDrawing::Pattern:
        FillDashPattern(dc_, {left, top, right, top + shape.Thickness}, shape.Segments,
                        shape.Period, origin, color);
        break;
    case UnderlineDrawing::Wave:
        DrawWavyUnderline(dc_, left, right, color, shape.Thickness, shape.Amplitude, shape.Period,
                          -origin, top + shape.Amplitude);
        if (shape.SecondGap > 0)
            DrawWavyUnderline(dc_, left, right, color, shape.Thickness, shape.Amplitude,
                              shape.Period, -origin, top + shape.SecondGap + shape.Amplitude);
        break;
    case UnderlineDrawing::None:
        break;
    }
}

void LinePainter::DrawSpellingMarks()
{
    if (preview_ || dimmed_ || view_.PrintPreview || !view_.UnderlineMisspellings ||
        owner_.LoadedCheckerCount() <= 0)
        return;
    const int32_t start = line_.StartOffset;
    const int32_t end = start + line_.Length;
    if (!par_.IsSpellChecked(start, end))
        surroundings_.CheckSpelling(par_, start, end);
    // If the check on demand has not covered the whole line, nothing is drawn, since the marks at
    // hand may not fit the text.
    if (!par_.IsSpellChecked(start, end))
        return;
    const int32_t u = UILineThickness();
    const int32_t p = SpellingWavePeriod(owner_.ScreenDpi());
    // Halved limits stand for no clipping and leave room to subtract from them below without
    // overflow.
    const TRect clip = canvas_ ? canvas_->ClipRect() : TRect{INT32_MIN / 2, 0, INT32_MAX / 2, 0};
    for (const TSpellMark &mark : par_.SpellMarks()) {
        if (mark.Kind == kSpellMarkKind800000 || mark.End <= start || mark.Start >= end)
            continue;
        int32_t baseline = BaselineFor(0);
        if (line_.Flags & kLineDropCap) {
            baseline = TwipsToPixels(line_.Height + line_.GetSpaceAbove()) - p;
        } else if (par_.Flags() & kParHasRaisedText) {
            TCharAttrs at{};
            par_.GetCharFormatAt(mark.Start + 1, at);
            baseline = BaselineFor(at[caRaise] * 20);
        }
        const uint32_t color =
            palette_.AdjustToColor(uint32_t(mark.Kind), uint32_t(par_.Attrs().Shading));
        const int32_t x1 = std::max(CharX(mark.Start - start), clip.left);
        const int32_t x2 = std::min(CharX(mark.End - start), clip.right - u);
        for (int32_t x = x1; x < x2; ++x) {
            // The phase is measured from the line's left edge, so a clipped repaint continues the
            // same wave. The second modulo keeps it positive left of that edge: with p = 8, a
            // distance of -3 gives 5.
            const int32_t o = ((x - x_) % p + p) % p;
            // One period rises and then falls. With p = 8, phases 0 to 3 give 0, -1, -2, -1, and
            // the second half is negated to 0, 1, 2, 1.
            const int32_t w = std::abs(o % (p / 2) - p / 4) - p / 4;
            const int32_t y = y_ + baseline + 2 * u + (o < p / 2 ? w : -w);
            Fill({x, y, x + 1, y + u}, color);
        }
    }
}

void LinePainter::FillBorderLine(const platform::PixelRect &bar, const TBorderLine &line,
                                 int32_t inwardX, int32_t inwardY)
{
    const uint32_t color = line.Color == kAutoColor || dimmed_ ? RunColor() : uint32_t(line.Color);
    Fill(bar, color);
    if (TBorderLineType(line.Type) != TBorderLineType::Double)
        return;
    // The two lines of a double border are as thick as its width and as far apart.
    const int32_t shift = 2 * (inwardX != 0 ? bar.right - bar.left : bar.bottom - bar.top);
    Fill({bar.left + inwardX * shift, bar.top + inwardY * shift, bar.right + inwardX * shift,
          bar.bottom + inwardY * shift},
         color);
}

void LinePainter::DrawParagraphBorders()
{
    const int32_t number = par_.Attrs().BorderSet;
    const TBorderSet *set = number > 0 ? GetBorderSet(number) : nullptr;
    if (!set || auxiliary_)
        return;
    const platform::PixelRect frame = GetParagraphFrame();
    const int32_t index = par_.GetIndex();
    int32_t groupFirst = index;
    int32_t groupLast = index;
    owner_.GetBorderGroup(index, groupFirst, groupLast);
    auto thickness = [&](const TBorderLine &line) {
        // A border stays at least one pixel thick, however small the zoom makes it.
        return std::max(1, TwipsToPixels(line.Width));
    };
    const TBorderLine &leftLine = set->Lines[bsLeft];
    const TBorderLine &rightLine = set->Lines[bsRight];
    if (line_.Index == 0) {
        const bool first = groupFirst == index;
        // The group's first paragraph draws the top border; each later one draws the line between
        // paragraphs on its first line instead.
        const TBorderLine &line = set->Lines[first ? bsTop : bsBetween];
        if (HasLine(line)) {
            platform::PixelRect bar{frame.left, frame.top, frame.right,
                                    frame.top + thickness(line)};
            // The line between paragraphs fits inside the side borders: in a frame from 0 to 100
            // with sides 2 thick it runs from 2 to 98. The top border spans the full width and
            // takes the corners.
            if (!first) {
                bar.left += HasLine(leftLine) ? thickness(leftLine) : 0;
                bar.right -= HasLine(rightLine) ? thickness(rightLine) : 0;
            }
            FillBorderLine(bar, line, 0, 1);
        }
    }
    const TBorderLine &bottom = set->Lines[bsBottom];
    if (groupLast == index && line_.IsLastOfPar() && HasLine(bottom))
        FillBorderLine({frame.left, frame.bottom - thickness(bottom), frame.right, frame.bottom},
                       bottom, 0, -1);
    // The sides are drawn for each line over the height of its frame, and the pieces join into one
    // border down the group.
    if (HasLine(leftLine))
        FillBorderLine({frame.left, frame.top, frame.left + thickness(leftLine), frame.bottom},
                       leftLine, 1, 0);
    if (HasLine(rightLine))
        FillBorderLine({frame.right - thickness(rightLine), frame.top, frame.right, frame.bottom},
                       rightLine, -1, 0);
}
