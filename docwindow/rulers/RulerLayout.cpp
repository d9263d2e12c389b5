/*
 * Computes where the parts of a ruler lie, in pixels of the ruler's own client area, from the
 * document state in twips. LayOutRuler places the band and text zone first, derives the origin
 * from them, and then adds numbers, cell edges, column gaps, markers and tab stops, each of which
 * reads what the earlier steps stored in the TRulerLayout. The result is plain geometry that hit
 * testing can use without laying out again. RulerPixels and RulerTwips convert between the two
 * units at the current zoom.
 */
#include "docwindow/rulers/RulerLayout.h"

#include "foundation/ScreenUnits.h"
#include "foundation/TTabManager.h"
#include "foundation/TTabTable.h"
#include "foundation/UIFontScale.h"
#include "platform/LengthUnits.h"
#include "platform/MulDiv.h"

#include <algorithm>

namespace {

constexpr int32_t kFullZoom = 100;
constexpr int32_t kDesignDpi = 96;
constexpr int32_t kHiddenSpaceTwips =
    100; // kept above and below a page's text when white space is hidden
constexpr int32_t kSelectorSide = 24;
constexpr int32_t kSelectorSquare = 17;
constexpr int32_t kSelectorSquareLeft = 3;
constexpr int32_t kSelectorSquareTop = 7;

bool PrintLayout(const TRulerState &state)
{
    return state.ViewMode == 0;
}

// A gap needs a column on each side, so a single column has none, nor does a view other than print
// layout.
bool HasGaps(const TRulerState &state)
{
    return PrintLayout(state) && state.Section.ColumnCount >= 2;
}

void LayOutHorizontalBand(const TRulerState &state, TPoint at, const TRulerMetrics &m,
                          TRulerLayout &out)
{
    const TPageSetup &setup = state.PageSetup;
    TRect &band = out.BandRect;
    band.top = m.BandTop;
    band.bottom = m.BandTop + m.BandHeight;
    // The page's place is moved by the scroll position and by the ruler's own position, so the
    // band follows the page and its left end may be negative.
    band.left = state.PageRect.left + state.TextArea.left - state.Scroll.x - at.x;
    int32_t leftWidth = state.DraftGap;
    int32_t rightWidth = state.DraftGap;
    int32_t width = state.PageRect.Width();
    if (PrintLayout(state)) {
        leftWidth = RulerPixels(state, setup.LeftMargin);
        rightWidth = RulerPixels(state, setup.RightMargin);
    } else if (state.ViewMode == 1) {
        // The draft gap is added on both sides and taken off again for TextRect, which leaves the
        // text zone exactly as wide as the text: 600 pixels with a gap of 10 give a band of 620
        // and text from 10 to 610.
        width = RulerPixels(state, setup.TextWidth) + 2 * state.DraftGap;
    }
    band.right = band.left + width;
    out.TextRect = {band.left + leftWidth, band.top, band.right - rightWidth, band.bottom};
    // The margin zone stops MarginGrab short of the text to leave room for the edge's grab strip.
    // The clamp makes it empty, not inverted, when the margin is narrower than that strip.
    out.LeftMarginRect = {band.left, band.top,
                          std::max(band.left, out.TextRect.left - m.MarginGrab), band.bottom};
    out.RightMarginRect = {std::min(band.right, out.TextRect.right + m.MarginGrab), band.top,
                           band.right, band.bottom};
    // Spans the full height of the ruler, not just the band, so Client must be set before this
    // runs.
    out.ColumnStrip = {out.TextRect.left, 0, out.TextRect.right, out.Client.bottom};
}

// The top and bottom of the text zone from the page's top, pixels, by the story edited.
void VerticalTextZone(const TRulerState &state, int32_t &top, int32_t &bottom)
{
    const TPageSetup &s = state.PageSetup;
    int32_t topTwips = s.TopMargin;
    int32_t bottomTwips = s.PageHeight - s.BottomMargin;
    if (state.Story == rsHeader) {
        topTwips = s.HeaderDistance;
        // A header distance larger than the top margin would put the bottom above the top; the
        // maximum gives an empty zone instead. Distance 720 with margin 1440 gives 720 to 1440,
        // with margin 500 it gives 720 to 720.
        bottomTwips = std::max(s.TopMargin, s.HeaderDistance);
    } else if (state.Story == rsFooter) {
        // The same guard for the footer: a page height of 15840 with bottom margin 1440 and footer
        // distance 720 gives 14400 to 15120.
        topTwips = std::min(s.PageHeight - s.BottomMargin, s.PageHeight - s.FooterDistance);
        bottomTwips = s.PageHeight - s.FooterDistance;
    }
    top = RulerPixels(state, topTwips);
    bottom = RulerPixels(state, bottomTwips);
}

void LayOutVerticalBand(const TRulerState &state, TPoint at, const TRulerMetrics &m,
                        TRulerLayout &out)
{
    TRect &band = out.BandRect;
    // BandTop serves as the inset across the ruler in both directions, here from the left.
    band.left = m.BandTop;
    band.right = m.BandTop + m.BandWidth;
    band.top = state.PageRect.top + state.TextArea.top - state.Scroll.y - at.y;
    band.bottom = band.top + state.PageRect.Height();
    if (state.WhiteSpaceHidden && !state.PrintPreview) {
        band.top += RulerPixels(state, kHiddenSpaceTwips);
        // The top has already moved down by one hidden space, so two are taken from the height to
        // end one space above the page's bottom.
        band.bottom =
            band.top + state.PageRect.Height() - RulerPixels(state, 2 * kHiddenSpaceTwips);
        out.TextRect = band;
        // Empty rectangles contain no point, so the margins cannot be hit.
        out.LeftMarginRect = out.RightMarginRect = {};
        return;
    }
    int32_t top = 0, bottom = 0;
    VerticalTextZone(state, top, bottom);
    out.TextRect = {band.left, band.top + top, band.right, band.top + bottom};
    out.LeftMarginRect = {band.left, band.top, band.right,
                          std::max(band.top, out.TextRect.top - m.MarginGrab)};
    out.RightMarginRect = {band.left, std::min(band.bottom, out.TextRect.bottom + m.MarginGrab),
                           band.right, band.bottom};
}

// Sets the stretch along the ruler that numbers may cover. It reads Origin, TextRect's band and
// the mode, so it has to run after Origin is set. In print layout the numbers also cover the
// margins; in the other views they start at the origin and end with the text width or the content
// width.
void LayOutNumbers(const TRulerState &state, TRulerLayout &out)
{
    if (out.Vertical) {
        const bool hidden = state.WhiteSpaceHidden && !state.PrintPreview;
        out.NumbersFrom = hidden ? out.Origin : out.BandRect.top;
        out.NumbersTo = out.BandRect.bottom;
        return;
    }
    out.NumbersFrom = PrintLayout(state) ? out.BandRect.left : out.Origin;
    if (PrintLayout(state))
        out.NumbersTo = out.BandRect.right;
    else if (state.ViewMode == 1)
        out.NumbersTo = out.Origin + RulerPixels(state, state.PageSetup.TextWidth);
    else
        out.NumbersTo = out.Origin + state.ContentWidth;
}

void LayOutCellEdges(const TRulerState &state, const TRulerMetrics &m, TRulerLayout &out)
{
    for (const auto &pair : state.CellEdges) {
        // The first unused entry ends the list; entries after it are not read.
        if (pair[0] == kNoCellEdge)
            break;
        const int32_t left = out.Origin + RulerPixels(state, pair[0]);
        // An edge is at least GlyphLine wide, so that it stays visible and can be hit when both of
        // its ends round to the same pixel.
        const int32_t right =
            std::max(out.Origin + RulerPixels(state, pair[1]), left + m.GlyphLine);
        out.CellEdges.push_back({left, out.BandRect.top, right, out.BandRect.bottom});
    }
}

void LayOutGaps(const TRulerState &state, const TRulerMetrics &m, TRulerLayout &out)
{
    if (!HasGaps(state))
        return;
    // The count is capped at kMaxColumns, and n columns give n - 1 gaps, so column i + 1 is within
    // the count in each pass.
    const int32_t count = std::min(state.Section.ColumnCount, kMaxColumns);
    // Column positions count from the text's left side. Origin would be wrong here, as it is
    // already shifted to the current column.
    const int32_t left = out.TextRect.left;
    for (int32_t i = 0; i + 1 < count; ++i) {
        TColumnGeometry column{}, next{};
        GetColumnGeometry(state.Section, state.PageSetup, i, column);
        GetColumnGeometry(state.Section, state.PageSetup, i + 1, next);
        TRulerGap gap;
        gap.Column = i;
        gap.Rect = {left + RulerPixels(state, column.Left + column.Width), out.BandRect.top,
                    left + RulerPixels(state, next.Left), out.BandRect.bottom};
        if (state.Section.EqualWidths == 0) {
            // Centres the grip in the gap: a gap from 100 to 136 with a grip of 8 puts it at (236
            // - 8) / 2 = 114, up to 122. Columns of equal width get no grip, and HitGap checks the
            // same condition.
            const int32_t x = (gap.Rect.left + gap.Rect.right - m.Grip) / 2;
            const int32_t y = (gap.Rect.top + gap.Rect.bottom - m.Grip) / 2;
            gap.Grip = {x, y, x + m.Grip, y + m.Grip};
        }
        out.Gaps.push_back(gap);
    }
}

// The extra pixel on the right is there because right sides are exclusive: a width of 9 at x = 50
// gives 46 to 55, with 50 in the middle. An even width comes out one pixel wider.
TRect MarkerRect(int32_t x, int32_t top, int32_t height, const TRulerMetrics &m)
{
    const int32_t half = m.MarkerWidth / 2;
    return {x - half, top, x + half + 1, top + height};
}

void LayOutMarkers(const TRulerState &state, const TRulerMetrics &m, TRulerLayout &out)
{
    TRulerMarkers &k = out.Markers;
    const TParAttrs &left = ShownIndents(state, false);
    const TParAttrs &right = ShownIndents(state, true);
    const int32_t cellLeft = out.Origin + RulerPixels(state, state.CellLeft);
    k.LeftMixed = IndentsMixed(state, false);
    k.RightMixed = IndentsMixed(state, true);
    k.LeftX = cellLeft + RulerPixels(state, left.LeftIndent);
    // The first line indent is relative to the left indent, so the two are added before
    // converting: 720 and -360 put the marker 360 twips from the cell's left side.
    k.FirstX = cellLeft + RulerPixels(state, left.LeftIndent + left.FirstIndent);
    // The right indent counts back from the right side of the cell or column: a width of 9360 with
    // CellRight 0 and an indent of 720 puts the marker 8640 twips from the origin. Column must
    // therefore be filled in first.
    k.RightX = out.Origin +
               RulerPixels(state, out.Column.WidthTwips - state.CellRight - right.RightIndent);
    const int32_t bottom = out.BandRect.bottom;
    k.First = MarkerRect(k.FirstX, m.FirstLineTop, m.MarkerHeight, m);
    k.Left = MarkerRect(k.LeftX, bottom - m.MarkerHeight, m.MarkerHeight, m);
    // The box hangs below the band and shares LeftX with the left marker above it.
    k.Box = MarkerRect(k.LeftX, bottom, m.BoxHeight, m);
    k.Right = MarkerRect(k.RightX, bottom - m.MarkerHeight, m.MarkerHeight, m);
}

// The paragraphs' common tab table; nil when they differ.
const TTabTable *CommonTabs(const TRulerState &state)
{
    if (IsParAttrUnset(state.ParAttrs, pfTabTable))
        return nullptr;
    // The table belongs to the tab manager; the pointer is just for reading during the layout.
    return &TabManager().Table(state.ParAttrs.TabTable);
}

void LayOutTabs(const TRulerState &state, const TRulerMetrics &m, TRulerLayout &out)
{
    const TTabTable *tabs = CommonTabs(state);
    if (tabs == nullptr)
        return;
    const int32_t cellLeft = out.Origin + RulerPixels(state, state.CellLeft);
    int32_t last = 0;
    for (size_t i = 0; i < tabs->size(); ++i) {
        const TTabStop stop = UnpackTabWord((*tabs)[i]);
        // The type is clamped so that an unexpected value cannot index past the glyph table; the
        // tab itself keeps the type as stored.
        const TabGlyphSize &g = m.TabGlyphs[std::clamp(stop.Type, 0, kTabKindCount - 1)];
        const int32_t x = cellLeft + RulerPixels(state, stop.Position);
        const int32_t left = x - g.Offset;
        out.Tabs.push_back(
            {static_cast<int32_t>(i),
             stop.Position,
             stop.Type,
             x,
             {left, out.BandRect.bottom - g.Height, left + g.Width, out.BandRect.bottom}});
        // The stop furthest right is remembered whatever the order of the table, since default
        // ticks begin after it.
        last = std::max(last, stop.Position);
    }
    const int32_t interval = state.DefaultTab;
    // The first test also protects the division below from a zero interval; the second drops ticks
    // that would crowd together at a small zoom.
    if (interval <= 0 || RulerPixels(state, interval) < m.MinTabInterval)
        return;
    const int32_t end = out.Column.WidthTwips - state.CellRight;
    // Starts at the first multiple of the interval beyond the last stop: with 720, a last stop at
    // 1000 gives 1440, and one exactly at 1440 gives 2160.
    for (int32_t pos = (last / interval + 1) * interval; pos <= end; pos += interval)
        out.DefaultTicks.push_back(cellLeft + RulerPixels(state, pos));
}

void LayOutTabSelector(TRulerLayout &out)
{
    const int32_t side = ScaleByUIFont(kSelectorSide);
    const int32_t square = ScaleByUIFont(kSelectorSquare);
    // The square's left inset follows the screen's DPI, while the sides and the top inset follow
    // the UI font scale.
    const int32_t left = platform::MulDiv(kSelectorSquareLeft, ScreenDpi(), kDesignDpi);
    const int32_t top = ScaleByUIFont(kSelectorSquareTop) / 2;
    out.TabSelector = {0, 0, side, side};
    out.TabSelectorSquare = {left, top, left + square, top + square};
}

} // namespace

// Left and top are inside, right and bottom are not, so zones that share a side never both claim a
// point, and an empty rectangle holds none.
bool PointInRect(const TRect &rect, TPoint point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

int32_t RulerPixels(const TRulerState &state, int32_t twips)
{
    return TwipsToPixelsAtZoom(twips, state.Zoom);
}

// The reverse of RulerPixels up to rounding. At 96 DPI, 96 pixels are 1440 twips at zoom 100 and
// 720 at zoom 200. The lower bounds of 1 keep the divisor from being zero.
int32_t RulerTwips(const TRulerState &state, int32_t pixels)
{
    const int32_t perInch = std::max(1, ScreenDpi() * std::max(1, state.Zoom));
    return platform::MulDiv(pixels, kTwipsPerInch * kFullZoom, perInch);
}

// Describes the column that the ruler measures from. Without column gaps, or with a column index
// out of range, the full text width is used as a single column.
TColumnOrigin GetColumnOrigin(const TRulerState &state)
{
    TColumnOrigin origin;
    origin.WidthTwips = state.PageSetup.TextWidth;
    if (!HasGaps(state) || state.Column < 0 || state.Column >= state.Section.ColumnCount)
        return origin;
    TColumnGeometry column{};
    GetColumnGeometry(state.Section, state.PageSetup, state.Column, column);
    origin.OffsetPixels = RulerPixels(state, column.Left);
    // The room left between this column's right side and the right side of the text.
    origin.RoomPixels = RulerPixels(state, state.PageSetup.TextWidth - column.Left - column.Width);
    origin.WidthTwips = column.Width;
    return origin;
}

// The order of the steps matters: the band gives TextRect, TextRect and Column give Origin, and
// the later steps measure from Origin. A vertical ruler returns early, without columns, cell
// edges, markers, tab stops or a tab selector.
TRulerLayout LayOutRuler(const TRulerState &state, bool vertical, TPoint at, TPoint size,
                         const TRulerMetrics &metrics)
{
    TRulerLayout out;
    out.Vertical = vertical;
    out.Client = {0, 0, size.x, size.y};
    out.Scale = ComputeRulerScale(static_cast<TMeasureUnit>(state.Unit), state.Zoom);
    if (vertical) {
        LayOutVerticalBand(state, at, metrics, out);
        out.Origin = out.TextRect.top;
        LayOutNumbers(state, out);
        return out;
    }
    LayOutHorizontalBand(state, at, metrics, out);
    out.Column = GetColumnOrigin(state);
    out.Origin = out.TextRect.left + out.Column.OffsetPixels;
    LayOutNumbers(state, out);
    LayOutCellEdges(state, metrics, out);
    LayOutGaps(state, metrics, out);
    // At a row end there are no indents or tab stops to show, and HitHorizontal checks the same
    // flag before it looks for them.
    out.ShowsMarkers = !state.RowEnd;
    if (out.ShowsMarkers) {
        LayOutMarkers(state, metrics, out);
        LayOutTabs(state, metrics, out);
    }
    LayOutTabSelector(out);
    return out;
}
