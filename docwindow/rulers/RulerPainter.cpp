/*
 * Paints a ruler from a finished layout, back to front, so the order of the calls decides what
 * covers what. PaintRuler fills the background, margins and text area, then draws the scale, and a
 * vertical ruler is complete at that point. A horizontal one goes on with cell edges, column gaps,
 * markers, tab stops and finally the tab selector. Positions come from TRulerLayout in pixels; the
 * dragged stop and the preview are in twips and are converted here through RulerPixels. Tab stops
 * and the selector share DrawTabGlyph, so a kind looks the same in both places.
 */
#include "docwindow/rulers/RulerPainter.h"

#include "foundation/TTabManager.h"
#include "foundation/TTabTable.h"
#include "foundation/colors/TColorScheme.h"
#include "layout/PaintPalette.h"
#include "platform/SystemColors.h"
#include "platform/fonts/FontHandle.h"

#include <QGuiApplication>
#include <QPalette>

#include <cmath>
#include <string>

namespace {

using platform::ColorRef;
using platform::DeviceContext;

constexpr int32_t kEdgeWidth = 2;      // the frame of a column gap
constexpr int32_t kRaisedInset = 3;    // raised lines inside a wide gap's edges
constexpr int32_t kTickLength = 2;     // a subdivision tick
constexpr int32_t kHalfTickLength = 4; // the tick halfway between numbers

ColorRef UiColor(QPalette::ColorRole role)
{
    return platform::ColorRefOf(QGuiApplication::palette().color(role));
}

ColorRef Palette(TColorSchemeSlot slot)
{
    return GetPaintPalette().PaletteColor(slot);
}

int32_t TextWidth(const platform::FontHandle &font, const std::u16string &text)
{
    int32_t width = 0;
    for (char16_t ch : text)
        width += font.CharWidth(ch);
    return width;
}

// The numbers of the scale and the subdivision ticks between them.
void DrawScale(DeviceContext &dc, const TRulerLayout &l, const platform::FontHandle *font)
{
    const TRulerScale &scale = l.Scale;
    // Without a positive tick distance the divisions below have no meaning, so no scale is drawn.
    if (scale.SubPixels <= 0)
        return;
    dc.SetPen({platform::PenStyle::Solid, 1, Palette(csRulerText)});
    dc.SetTextColor(Palette(csRulerText));
    dc.SetBackgroundMode(platform::BackgroundMode::Transparent);
    const TRect &band = l.BandRect;
    const int32_t middle = l.Vertical ? (band.left + band.right) / 2 : (band.top + band.bottom) / 2;
    // Ticks are counted from the text origin, negative before it. Rounding the first up and the
    // last down keeps them inside the range: with 12 pixels a tick and a range starting 30 pixels
    // before the origin, -2.5 becomes -2 and the first tick lies at -24.
    const int32_t first =
        static_cast<int32_t>(std::ceil((l.NumbersFrom - l.Origin) / scale.SubPixels));
    const int32_t last =
        static_cast<int32_t>(std::floor((l.NumbersTo - l.Origin) / scale.SubPixels));
    for (int32_t k = first; k <= last; ++k) {
        // Each place is computed from k rather than by adding a rounded step, so rounding errors
        // don't pile up. At 9.4 pixels a tick the fifth lies at 47, where five steps of 9 would
        // reach 45.
        const int32_t at = l.Origin + static_cast<int32_t>(std::lround(k * scale.SubPixels));
        if (k % scale.Subdivisions != 0) {
            // Multiples of the full count went to the numbers, so what is left here is the middle:
            // ticks 4, 12 and 20 of a scale with 8 subdivisions. An odd count such as 5 has no
            // middle tick.
            const bool half = scale.Subdivisions % 2 == 0 && k % (scale.Subdivisions / 2) == 0;
            const int32_t length = half ? kHalfTickLength : kTickLength;
            if (l.Vertical) {
                dc.MoveTo(middle - length / 2, at);
                dc.LineTo(middle - length / 2 + length, at);
            } else {
                dc.MoveTo(at, middle - length / 2);
                dc.LineTo(at, middle - length / 2 + length);
            }
            continue;
        }
        // The origin itself carries no number, and without a font the ticks are still drawn.
        if (k == 0 || font == nullptr)
            continue;
        // Numbers grow in both directions from the origin. MajorStep is in hundredths of the unit:
        // k = -16 with 8 subdivisions and a step of 100 gives 2 * 100 / 100 = 2.
        const std::string digits =
            std::to_string(std::abs(k / scale.Subdivisions) * scale.MajorStep / 100);
        const std::u16string text(digits.begin(), digits.end());
        const int32_t width = TextWidth(*font, text);
        const int32_t height = font->Metrics().height;
        // The caller has set a text angle of 90 degrees for a vertical ruler, so the text starts
        // half its width below the tick and runs upwards, centred on it.
        if (l.Vertical)
            dc.TextOut(middle - height / 2, at + width / 2, text);
        else
            dc.TextOut(at - width / 2, middle - height / 2, text);
    }
}

void DrawGaps(DeviceContext &dc, const TRulerLayout &l)
{
    const ColorRef margin = Palette(csRulerMargin);
    const ColorRef light = UiColor(QPalette::Light);
    const ColorRef dark = UiColor(QPalette::Dark);
    for (const TRulerGap &gap : l.Gaps) {
        dc.FillRect(gap.Rect, margin);
        dc.FillRect({gap.Rect.left, gap.Rect.top, gap.Rect.left + kEdgeWidth, gap.Rect.bottom},
                    dark);
        dc.FillRect({gap.Rect.right - kEdgeWidth, gap.Rect.top, gap.Rect.right, gap.Rect.bottom},
                    dark);
        if (!gap.Grip.IsEmpty()) {
            // The start of each row shifts by the parity of y, which makes the single pixels a
            // checkerboard.
            for (int32_t y = gap.Grip.top; y < gap.Grip.bottom; ++y)
                for (int32_t x = gap.Grip.left + (y & 1); x < gap.Grip.right; x += 2)
                    dc.FillRect({x, y, x + 1, y + 1}, dark);
        }
        // The raised lines need room beside the grip: with a grip 7 pixels wide the gap has to be
        // wider than 14 + 12 = 26 pixels.
        if (gap.Rect.Width() > 2 * gap.Grip.Width() + 4 * kRaisedInset) {
            // Each raised line is a light column with a dark one to its right. The extra pixel on
            // the right side makes room for that second column.
            for (int32_t x : {gap.Rect.left + kRaisedInset, gap.Rect.right - kRaisedInset - 1}) {
                dc.FillRect({x, gap.Rect.top + 1, x + 1, gap.Rect.bottom - 1}, light);
                dc.FillRect({x + 1, gap.Rect.top + 1, x + 2, gap.Rect.bottom - 1}, dark);
            }
        }
    }
}

// A marker outline: the first-line marker points down, the others up; the box is a frame.
void DrawMarker(DeviceContext &dc, const TRect &r, bool pointsDown, ColorRef fill, ColorRef frame)
{
    // Right and bottom lie just outside the rectangle, hence the - 1. An odd width gives a true
    // middle: 0 to 9 has its tip at column 4, with four columns on either side.
    const int32_t mid = (r.left + r.right - 1) / 2;
    // The slanted part takes half the marker's width in height, 4 pixels for a marker 9 wide; the
    // rest of the height is a straight-sided body.
    const int32_t shoulder = pointsDown ? r.bottom - (r.Width() / 2) : r.top + r.Width() / 2;
    std::vector<platform::PixelPoint> points;
    if (pointsDown)
        points = {{r.left, r.top},
                  {r.right - 1, r.top},
                  {r.right - 1, shoulder},
                  {mid, r.bottom - 1},
                  {r.left, shoulder}};
    else
        points = {{mid, r.top},
                  {r.right - 1, shoulder},
                  {r.right - 1, r.bottom - 1},
                  {r.left, r.bottom - 1},
                  {r.left, shoulder}};
    dc.SetPen({platform::PenStyle::Solid, 1, frame});
    dc.SetBrush(fill);
    dc.Polygon(points);
}

void DrawMarkers(DeviceContext &dc, const TRulerMarkers &k, bool ghost)
{
    const ColorRef face = UiColor(QPalette::Button);
    const ColorRef normal = Palette(csRulerText);
    const ColorRef grey = Palette(csRulerGrayedTab);
    // The first-line marker, the left marker and the box share one colour, so a mixed left value
    // greys all three.
    const ColorRef left = ghost || k.LeftMixed ? grey : normal;
    const ColorRef right = ghost || k.RightMixed ? grey : normal;
    DrawMarker(dc, k.First, true, face, left);
    DrawMarker(dc, k.Left, false, face, left);
    dc.SetPen({platform::PenStyle::Solid, 1, left});
    dc.SetBrush(face);
    dc.Rectangle(k.Box);
    DrawMarker(dc, k.Right, false, face, right);
}

void DrawTabs(DeviceContext &dc, const TRulerLayout &l, const TRulerState &state,
              const RulerPaintExtras &x, const TRulerMetrics &m)
{
    // Dragged and preview positions count from the cell's left edge, which has to be added to the
    // text origin.
    const int32_t cellLeft = l.Origin + RulerPixels(state, state.CellLeft);
    for (const TRulerTab &tab : l.Tabs) {
        // A dragged stop appears twice, greyed at its old place and in the normal colour at the
        // new one. While it is being removed, just the greyed one is left.
        const bool dragged = tab.Index == x.DraggedTab;
        DrawTabGlyph(dc, tab.Kind, tab.X, l.BandRect.bottom,
                     Palette(dragged ? csRulerGrayedTab : csRulerTab), m);
        if (dragged && !x.DraggedTabRemoved)
            DrawTabGlyph(dc, tab.Kind, cellLeft + RulerPixels(state, x.DraggedTabPos),
                         l.BandRect.bottom, Palette(csRulerTab), m);
    }
    // Zero stands for no preview, so a preview can't be shown at the cell's very edge.
    if (x.PreviewPos > 0)
        DrawTabGlyph(dc, x.TabKind, cellLeft + RulerPixels(state, x.PreviewPos), l.BandRect.bottom,
                     Palette(csRulerNewTab), m);
    for (int32_t tick : l.DefaultTicks)
        dc.FillRect({tick - m.GlyphLine / 2, l.BandRect.bottom,
                     tick - m.GlyphLine / 2 + m.GlyphLine, l.BandRect.bottom + m.DefaultTabLength},
                    Palette(csRulerText));
}

void DrawTabSelector(DeviceContext &dc, const TRulerLayout &l, int32_t kind, const TRulerMetrics &m)
{
    const TRect &corner = l.TabSelector;
    const TRect &square = l.TabSelectorSquare;
    // The corner is cleared over the ruler's full height, which removes whatever earlier steps
    // drew beneath it.
    dc.FillRect({corner.left, 0, corner.right, l.Client.bottom}, Palette(csRulerBackground));
    dc.FillRect(square, UiColor(QPalette::Button));
    const ColorRef light = UiColor(QPalette::Light);
    const ColorRef dark = UiColor(QPalette::Dark);
    dc.FillRect({square.left, square.top, square.right, square.top + 1}, light);
    dc.FillRect({square.left, square.top, square.left + 1, square.bottom}, light);
    dc.FillRect({square.left, square.bottom - 1, square.right, square.bottom}, dark);
    dc.FillRect({square.right - 1, square.top, square.right, square.bottom}, dark);
    const TabGlyphSize &g = m.TabGlyphs[kind];
    // DrawTabGlyph subtracts the offset again, so adding it here centres the glyph's box and not
    // its reference line. In a corner from 0 to 20, a right tab 6 wide with offset 4 gets x = 7 +
    // 4 = 11 and is drawn from 7.
    const int32_t x = (corner.left + corner.right - g.Width) / 2 + g.Offset;
    const int32_t bottom = (corner.top + corner.bottom + g.Height) / 2;
    DrawTabGlyph(dc, kind, x, bottom, Palette(csRulerText), m);
}

} // namespace

void DrawTabGlyph(DeviceContext &dc, int32_t kind, int32_t x, int32_t bottom, ColorRef color,
                  const TRulerMetrics &m)
{
    // The clamp keeps the table index in range for an unknown kind, which the switch then draws as
    // a solid block like the bar.
    const TabGlyphSize &g = m.TabGlyphs[std::clamp(kind, 0, kTabKindCount - 1)];
    const int32_t w = m.GlyphLine;
    const int32_t left = x - g.Offset;
    const int32_t top = bottom - g.Height;
    const int32_t foot = bottom - w;
    switch (kind) {
    case ttLeft:
        dc.FillRect({left, top, left + w, bottom}, color);
        dc.FillRect({left, foot, left + g.Width, bottom}, color);
        break;
    case ttRight:
        dc.FillRect({left + g.Width - w, top, left + g.Width, bottom}, color);
        dc.FillRect({left, foot, left + g.Width, bottom}, color);
        break;
    case ttCentre:
    case ttDecimal: {
        // The stem falls on the reference line: for a width of 8 and a stroke of 1 it starts 3
        // pixels in, which equals the glyph's offset.
        const int32_t stem = left + (g.Width - w) / 2;
        dc.FillRect({stem, top + w, stem + w, bottom}, color);
        dc.FillRect({left, foot, left + g.Width, bottom}, color);
        if (kind == ttDecimal)
            dc.FillRect({left + g.Width - w, top, left + g.Width, top + w}, color);
        break;
    }
    default:
        dc.FillRect({left, top, left + g.Width, bottom}, color);
    }
}

void PaintRuler(DeviceContext &dc, const TRulerLayout &l, const TRulerState &state,
                const RulerPaintExtras &extras, const platform::FontHandle *font,
                const TRulerMetrics &metrics)
{
    dc.FillRect(l.Client, Palette(csRulerBackground));
    // A horizontal ruler shows its margin parts in view mode 0 alone; otherwise the background
    // stays visible there.
    if (l.Vertical || state.ViewMode == 0) {
        dc.FillRect(l.LeftMarginRect, Palette(csRulerMargin));
        dc.FillRect(l.RightMarginRect, Palette(csRulerMargin));
    }
    dc.FillRect(l.TextRect, Palette(csRulerCore));
    // The font must be selected before DrawScale writes the numbers; the pointer passed along
    // serves for measuring them.
    dc.SelectFont(font);
    DrawScale(dc, l, font);
    if (l.Vertical)
        return;
    for (const TRect &edge : l.CellEdges)
        dc.FillRect(edge, Palette(csRulerMargin));
    DrawGaps(dc, l);
    if (l.ShowsMarkers) {
        // The ghost goes first so that the live markers cover it where both overlap.
        if (extras.Ghost != nullptr)
            DrawMarkers(dc, extras.Ghost->Markers, true);
        DrawMarkers(dc, l.Markers, false);
        DrawTabs(dc, l, state, extras, metrics);
    }
    DrawTabSelector(dc, l, extras.TabKind, metrics);
}
