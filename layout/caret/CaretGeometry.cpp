/*
 * Places the caret bitmap by measuring the caret's font at the document's zoom, finding the
 * baseline of its line and stepping from there to the bitmap's top-left. UpdateCaretShape fills a
 * TCaretGeometry from a character format and ComputeCaretPoint reads it, so a changed format needs
 * the update first. The hot spot set while shaping is subtracted at the end, which puts the stem
 * rather than the indicator dots against the text.
 */
#include "layout/caret/CaretGeometry.h"

#include "document/TDoc.h"
#include "document/fields/DropCapRecord.h"
#include "foundation/fonts/TFontManager.h"
#include "layout/BoxQueries.h"
#include "layout/TBox.h"
#include "layout/lines/LineLayoutEngine.h"
#include "layout/lines/TLine.h"
#include "platform/MulDiv.h"

namespace {

constexpr int32_t kReducedPercent = 65; // raised and lowered text
constexpr int32_t kSmallCapsPercent = 80;
constexpr int32_t kFullLine = 240; // line spacing multiples are 240ths

bool IsRaisedOrLowered(int32_t verticalPos)
{
    return verticalPos == 1 || verticalPos == 2;
}

int32_t Unscaled(int32_t value, bool smallCaps)
{
    return smallCaps ? value * 100 / kSmallCapsPercent : value;
}

// The baseline of the line in view pixels.
int32_t BaselineY(const TDoc &doc, const TLine &line, int32_t originY)
{
    const TParAttrs &attrs = line.Par->Attrs();
    const int32_t top = line.Box->InnerMargins.top + line.Top + line.GetSpaceAbove();
    const int32_t spacing = attrs.LineSpacing;
    const bool multiple = attrs.LineMultiple == 1;
    if (line.Flags & kLineDropCap) {
        const int32_t exact = DropCapRecordOfPar(*line.Par).VerticalOffset;
        return doc.TwipsToPixelsY(top - exact * 80 / 100) + originY;
    }
    // Negative spacing is an exact height, with the baseline 80 percent of the way down: -300 puts
    // it 240 twips below top, as subtracting the negative value adds.
    if (!multiple && spacing < 0)
        return doc.TwipsToPixelsY(top - spacing * 80 / 100) + originY;
    const MeasureScale scale = LineLayout().ScaleFor(*line.Par->Owner(), false);
    int32_t y = doc.TwipsToPixelsY(top) + originY + doc.TwipsToPixelsY(scale.ToTwips(line.Ascent));
    // Spacing below a full line lifts the baseline by the missing share of the descent: 180 of 240
    // lifts it by a quarter.
    if (multiple && spacing > 0 && spacing < kFullLine)
        y -= doc.TwipsToPixelsY(scale.ToTwips(line.Descent)) * (kFullLine - spacing) / kFullLine;
    return y;
}

} // namespace

CaretFontMetrics CaretFontOf(const TDoc &doc, const TCharAttrs &format)
{
    int32_t size = format[caSize];
    // Matches the reduced font: 20 half-points become 13.
    if (IsRaisedOrLowered(format[caVerticalPos]))
        size = platform::MulDiv(size, kReducedPercent, 100);
    const int32_t height = -doc.ApplyZoom(-doc.FontHeightFromHalfPoints(size));
    const TSharedFont &font =
        FontManager().SelectSharedFont(FontAttrs(format.Attr), height, false, nullptr);
    CaretFontMetrics metrics;
    metrics.Ascent = font.Metrics().ascent;
    metrics.Descent = font.Descent();
    metrics.Italic = format[caItalic] != 0;
    metrics.SmallCaps = format[caSmallCaps] != 0;
    return metrics;
}

void UpdateCaretShape(const TDoc &doc, const TCharAttrs &format, const TCaretSettings &settings,
                      const CaretEnvironment &env, uint32_t drawFlags, CaretBitmaps *bitmaps,
                      TCaretGeometry &out)
{
    // The font comes first, because DrawCaretBitmap below reads it from out.
    out.Font = CaretFontOf(doc, format);
    out.VerticalPos = format[caVerticalPos];
    out.Raise = format[caRaise];
    out.Size = DrawCaretBitmap(settings, out.Font, env, drawFlags, bitmaps);
}

TPoint ComputeCaretPoint(const TDoc &doc, const TTextPos &caret, const TCaretGeometry &geometry)
{
    const TPar *par = doc.ParagraphAt(caret.Par);
    // The line index is checked against the paragraph's present line count, as the located
    // position may be older than the layout.
    if (!par || caret.Line < 0 || caret.Line >= par->LineCount())
        return {};
    TLine &line = *par->Lines()[size_t(caret.Line)];
    if (!line.Box)
        return {};
    const TPoint origin = GetViewOrigin(line.Box);
    TPoint point;
    // Character positions start at the box's inner left, as the line painter draws them.
    point.x = doc.ApplyZoom(line.GetCharX(caret.Offset - line.StartOffset)) + origin.x +
              doc.TwipsToPixelsX(line.Box->InnerMargins.left) - geometry.Size.HotSpotX;
    // For small caps both metrics go back to full size, matching the height the bitmap was shaped
    // with.
    const int32_t a = Unscaled(geometry.Font.Ascent, geometry.Font.SmallCaps);
    const int32_t e = Unscaled(geometry.Font.Descent, geometry.Font.SmallCaps);
    int32_t y = BaselineY(doc, line, origin.y);
    // Raised text starts at the full-size ascent: a reduced ascent of 13 puts the top 20 above the
    // baseline. Lowered text ends at the full-size descent: with ascent 13 and descent 4 the foot
    // is 6 below the baseline, so the top is 17 higher, 11 above it.
    if (geometry.VerticalPos == 1)
        y -= a * 100 / kReducedPercent;
    else if (geometry.VerticalPos == 2)
        y += e * 100 / kReducedPercent - (a + e);
    else
        y -= a;
    // Raise is converted at 20 twips a point; a positive value moves the caret up, since view y
    // grows downwards.
    point.y = y - doc.TwipsToPixelsY(geometry.Raise * 20) - geometry.Size.HotSpotY;
    return point;
}
