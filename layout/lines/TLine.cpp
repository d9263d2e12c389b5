/*
 * Turns a filled line into an aligned one with a height, and answers questions about its geometry
 * and its ending. Fill hands the line to the filler; Finish needs the resulting Positions, shifts
 * them for the alignment and then derives Height in twips from the ascents, the descent, the line
 * spacing and the space above. Positions are in the filler's measure units, so its scale converts
 * between them and twips. The queries lean on the paragraph, its list of lines and the line's
 * flags.
 */
#include "layout/lines/TLine.h"

#include "document/ParagraphOwner.h"
#include "document/TBorderSet.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/fields/DropCapRecord.h"
#include "foundation/LayoutUnits.h"
#include "layout/LayoutCharSets.h"
#include "layout/lines/LineFiller.h"
#include "layout/lines/LineLayoutContext.h"
#include "layout/lines/LineLayoutEngine.h"
#include "platform/LengthUnits.h"
#include "platform/MulDiv.h"

#include <algorithm>

namespace {

constexpr int32_t kMultipleSingle = 240;

bool IsEndMark(char16_t ch)
{
    // The range test relies on the end mark codes being contiguous from scParMark to scPageBreak.
    return ch >= scParMark && ch <= scPageBreak;
}

bool IsBreakBeforeText(char16_t ch)
{
    return ch == kSectionBreakChar || ch == scColumnBreak || ch == scPageBreak;
}

bool IsCountedSpace(const char16_t *text, int32_t at, uint32_t flags)
{
    char16_t ch = text[at];
    if (!IsLayoutSpace(ch))
        return false;
    if (!IsNonBreakingWhiteSpace(ch))
        return true;
    if (!(flags & kFlagsDOnCountNonBreakingSpaces))
        return false;
    // Reading one character ahead stays inside the line, because callers stop at the last counted
    // character, which is never a layout space.
    char16_t next = text[at + 1];
    return next != u'!' && next != u',' && next != u'.' && next != u':' && next != u';' &&
           next != u'?';
}

} // namespace

void TLine::Fill(FillRange &range, const char16_t *text)
{
    LineLayout().Filler().Fill(*this, range, text);
}

void TLine::Reset()
{
    // The vector is moved out and back so that its allocation survives the reset; all other
    // members return to their defaults, Par included.
    std::vector<int32_t> positions = std::move(Positions);
    positions.clear();
    *this = TLine{};
    Positions = std::move(positions);
    Flags = kLineIsNew;
}

char16_t TLine::CharAt(int32_t n) const
{
    // Indices outside the line give 0, so callers may ask for Length - 1 or Length - 2 on a line
    // that is empty or has one character.
    return n >= 0 && n < Length ? Par->CharAtFrom(StartByte, StartOffset, StartOffset + n) : 0;
}

bool TLine::IsLastOfPar() const
{
    // Both sides count bytes of the stored text, not characters. An empty paragraph passes too, as
    // 0 >= 0.
    return StartByte + ByteLength >= Par->Text().Size();
}

int32_t TLine::GetStartX() const
{
    if (Flags & kLineDropCap)
        return 0;
    int32_t x = Par->GetIndentPixels(StartOffset);
    // A line in a flow starts at FlowX unless the paragraph indent lies further right.
    if (Flags & kLineInFlow)
        x = std::max(x, platform::MulDiv(TwipsToLayoutUnits(FlowX, LayoutScale{}),
                                         Par->Owner()->ScreenDpi(), kTwipsPerInch));
    if (ShowsListLabel()) {
        const TPar &label = *Par->LabelPar();
        const TLine *labelLine = label.Lines().empty() ? nullptr : label.Lines().front();
        // An aligned label reaches left of the indent by its shift; the text does not move.
        if (labelLine && !labelLine->Positions.empty())
            x += labelLine->Positions.back() - labelLine->Positions.front() - label.LabelShift;
    }
    return x;
}

int32_t TLine::Alignment() const
{
    if (!(Flags & kLineHasRule))
        return Par->Attrs().Alignment;
    return alLeft;
}

void TLine::Finish(const char16_t *text)
{
    // A drop cap takes its height from its record, and neither alignment nor line spacing applies
    // to it.
    if (Flags & kLineDropCap) {
        Height = -DropCapRecordOfPar(*Par).VerticalOffset + GetSpaceAbove();
        return;
    }
    if (Length > 0)
        Justify(text);
    Height = HeightFromSpacing();
    if (IsLastOfPar())
        Height += Par->GetBorderSpaceBelow() + Par->SpaceAfterInEffect;
    Height += GetSpaceAbove();
}

// The last character that alignment counts: end marks and then spaces are left out.
int32_t TLine::LastCountedChar(const char16_t *text) const
{
    int32_t n = Length - 1;
    while (n >= 0 && IsEndMark(text[StartOffset + n]))
        --n;
    while (n >= 0 && IsLayoutSpace(text[StartOffset + n]))
        --n;
    return n;
}

void TLine::Justify(const char16_t *text)
{
    const int32_t alignment = Alignment();
    if (alignment == alLeft)
        return;
    const int32_t last = LastCountedChar(text);
    if (last < 0)
        return;
    const MeasureScale &scale = LineLayout().Filler().Scale();
    // Measured from the boundary after the last counted character, so trailing spaces and end
    // marks take no part. Positions must still be as filled: with 100 free, centring shifts by 50,
    // and a second call would find 50 free and shift by 25 more.
    const int32_t free = std::max(0, scale.FromTwips(AvailableWidth) - Positions[size_t(last) + 1]);
    if (alignment == alCentre || alignment == alRight) {
        const int32_t shift = alignment == alCentre ? free / 2 : free;
        for (int32_t &x : Positions)
            x += shift;
        return;
    }
    // The last line of a justified paragraph keeps its natural spacing.
    if (alignment != alJustify || IsLastOfPar())
        return;
    const uint32_t flags = LineLayout().Context().FlagsDOn();
    if (text[StartOffset + Length - 1] == scLineBreak && !(flags & kFlagsDOnJustifyBeforeLineBreak))
        return;
    JustifySpaces(text, free);
}

// Spaces after the leading ones (and after the last tab) share the free width: the
// boundary after the k-th counted space and every later one move by k x free / count.
void TLine::JustifySpaces(const char16_t *text, int32_t free)
{
    const int32_t last = LastCountedChar(text);
    const uint32_t flags = LineLayout().Context().FlagsDOn();
    const char16_t *chars = text + StartOffset;
    int32_t first = 0;
    while (first <= last && IsLayoutSpace(chars[first]))
        ++first;
    // Stretching restarts after each tab, so text up to the last tab keeps its place.
    for (int32_t i = first; i <= last; ++i)
        if (chars[i] == u'\t')
            first = i + 1;
    int64_t count = 0;
    for (int32_t i = first; i <= last; ++i)
        count += IsCountedSpace(chars, i, flags);
    // Without a counted space the line stays as filled, and the division below is never by zero.
    if (count == 0)
        return;
    int64_t k = 0;
    // Runs to Length, not last, so that trailing spaces and marks move along with the text by the
    // full free width.
    for (int32_t i = first; i < Length; ++i) {
        if (i <= last && IsCountedSpace(chars, i, flags))
            ++k;
        // Rounds to nearest from the running total, so errors don't build up: 10 free over 3
        // spaces moves the boundaries by 3, 7 and 10.
        Positions[size_t(i) + 1] += int32_t((2 * k * free + count) / (2 * count));
    }
}

int32_t TLine::HeightFromSpacing() const
{
    const MeasureScale &scale = LineLayout().Filler().Scale();
    const TParAttrs &attrs = Par->Attrs();
    const int32_t spacing = attrs.LineSpacing;
    int32_t height = scale.ToTwips(Ascent + Descent);
    if (attrs.LineMultiple == 1) {
        // The multiple scales TextAscent, while the base height uses Ascent. With spacing 360 and
        // a text height of 280 twips, 280 * 120 / 240 = 140 is added; spacing below 240 subtracts.
        if (spacing != kMultipleSingle)
            height +=
                scale.ToTwips(TextAscent + Descent) * (spacing - kMultipleSingle) / kMultipleSingle;
        return std::max(height, 1);
    }
    // Negative spacing is an exact height, even if the content is taller; otherwise spacing is a
    // minimum, and 0 leaves the natural height.
    if (spacing < 0)
        return -spacing;
    return std::max(height, spacing);
}

int32_t TLine::GetSpaceAbove() const
{
    if (!(Flags & kLineIsSectionPar)) {
        if (Length > 0 && IsBreakBeforeText(CharAt(0)))
            return 0;
        bool first = Index == 0 || (Flags & kLineFirstFlowRow);
        // The second line counts as first when the line before it is a drop cap or holds just a
        // break, since the space belongs above the text.
        if (!first && Index == 1) {
            const TLine &previous = *Par->Lines()[0];
            first = (previous.Flags & kLineDropCap) ||
                    (previous.Length == 1 && IsBreakBeforeText(previous.CharAt(0)));
        }
        if (!first)
            return 0;
    }
    if ((Par->Flags() & kParIsListLabel) && !(Flags & kLineCarriesOwnerSpaceAbove))
        return 0;
    int32_t space = Par->SpaceBeforeInEffect;
    const int32_t set = Par->Attrs().BorderSet;
    if (set > 0 && !(Par->Flags() & kParIsListLabel)) {
        int32_t index = Par->GetIndex();
        int32_t groupFirst = index;
        int32_t groupLast = index;
        // Inside a border group the line between paragraphs replaces the top one; a paragraph that
        // opens its group uses its top line.
        Par->Owner()->GetBorderGroup(index, groupFirst, groupLast);
        const TBorderLine &line = GetBorderSet(set)->Lines[groupFirst == index ? bsTop : bsBetween];
        if (line.Type != kNoBorderLine)
            space += line.Width + line.Spacing;
    }
    return space;
}

int32_t TLine::GetPixelHeight() const
{
    const LayoutScale zoom = LineLayout().Context().ScaleOf(*Par->Owner());
    const int32_t ppi = platform::MulDiv(Par->Owner()->ScreenDpi(), zoom.zoomInEffect, 100);
    auto toPixels = [ppi](int32_t twips) { return platform::MulDiv(twips, ppi, kTwipsPerInch); };
    int32_t pixels = toPixels(Height);
    const std::vector<TLine *> &lines = Par->Lines();
    for (size_t i = size_t(Index) + 1; i < lines.size(); ++i) {
        const TLine &next = *lines[i];
        if (next.Box != Box)
            break;
        if ((next.Flags & kLineInFlow) && !(next.Flags & kLineFirstOfRun))
            continue;
        // Top and Height are converted to pixels separately, so the next line may start past this
        // one's pixel bottom. One extra pixel closes that gap.
        if (toPixels(next.Top) > toPixels(Top) + pixels)
            ++pixels;
        break;
    }
    return std::max(pixels, 1);
}

bool TLine::EndsWithBreak() const
{
    char16_t last = CharAt(Length - 1);
    // The second to last character is tested too, because a page break can be followed by one more
    // character, such as a paragraph mark.
    return last == scColumnBreak || last == scLineBreak || last == scPageBreak ||
           CharAt(Length - 2) == scPageBreak;
}

bool TLine::EndsWithSectionBreak() const
{
    char16_t last = CharAt(Length - 1);
    if (last == scColumnBreak || last == scPageBreak || CharAt(Length - 2) == scPageBreak)
        return true;
    if (last != kSectionBreakChar)
        return false;
    // For a section mark the break kind decides, and kinds outside 1 to 3 don't count. A line
    // break, unlike in EndsWithBreak, doesn't count either.
    int32_t kind = LineLayout().Context().SectionBreakKind(*Par->Owner(), Par->GetSectionAtEnd());
    return kind >= 1 && kind <= 3;
}

// A paragraph of only a section mark that found no line before it to stand at the end of
// (it follows a table) is such a line too: it shows nothing, so it never opens a page.
bool TLine::IsLoneBreak() const
{
    return Length == 1 && (EndsWithBreak() || CharAt(0) == kSectionBreakChar);
}
