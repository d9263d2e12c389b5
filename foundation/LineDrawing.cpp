/*
 * Paints underline decorations and their samples through a DeviceContext, as clipped polylines or
 * filled rectangles. The sample function sorts its kind into text, waves, bars and dash patterns,
 * sizes them by UILineThickness and uses the same wave and dash routines that other callers get.
 * Both routines place their pattern by a remainder from a given phase or origin, so a line painted
 * in pieces stays unbroken. Wave corners share one static buffer, so waves must not be drawn from
 * two threads at once.
 */
#include "foundation/LineDrawing.h"

#include "embedded/UITextIds.h"
#include "foundation/pictures/TServiceBitmap.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/DeviceContext.h"
#include "platform/Region.h"
#include "platform/Unicode.h"
#include "platform/fonts/FontHandle.h"

#include <algorithm>
#include <vector>

namespace {

// In device pixels whatever UILineThickness returns; a thicker line unit makes the dots larger,
// not further apart.
constexpr int32_t kDotSpacing = 5;

// The remainder counted from below, so it runs from 0 to period - 1 on both sides of zero: -3 with
// period 8 gives 5. The period must be positive.
int32_t FloorMod(int64_t value, int32_t period)
{
    const int64_t rest = value % period;
    return int32_t(rest < 0 ? rest + period : rest);
}

// The corners of the wave, reused between calls; it only grows.
std::vector<platform::PixelPoint> &WavePoints()
{
    static std::vector<platform::PixelPoint> points;
    return points;
}

void AddWavePoint(std::vector<platform::PixelPoint> &points, int32_t x, int32_t y, int32_t baseline,
                  int32_t penWidth, bool flatten)
{
    if (!flatten) {
        points.push_back({x, y});
        return;
    }
    // Thick waves get flat corners: two points, pulled half a pen toward the baseline.
    const int32_t half = penWidth / 2;
    // A low corner at y 14 on baseline 10 with pen width 4 becomes the points x - 1 and x + 3 at y
    // 12.
    const int32_t flatY = y > baseline ? y - half : y + half;
    points.push_back({x + 1 - half, flatY});
    points.push_back({x + penWidth - 1, flatY});
}

int32_t TextWidth(const platform::FontHandle &font, std::u16string_view text)
{
    int32_t width = 0;
    for (char16_t ch : text)
        width += font.CharWidth(ch);
    return width;
}

void DrawSampleText(platform::DeviceContext &dc, const TRect &rect, int32_t textId, bool centred)
{
    const platform::FontHandle *font = dc.SelectedFont();
    if (!font)
        return;
    const WideString text = platform::Utf8ToWide(GetUIText(textId));
    const int32_t height = font->Metrics().height;
    int32_t x = rect.left;
    if (centred)
        x += (rect.Width() - TextWidth(*font, text)) / 2;
    dc.ExtTextOut(x, rect.top + (rect.Height() - height) / 2, platform::kTextClipped, &rect, text);
}

struct SamplePattern
{
    std::vector<DashSegment> segments; // in line units
    int32_t period;                    // in line units; 0 a solid line
};

// The kinds paired in one case share a pattern; the higher one is drawn twice as thick because
// IsHeavySample lists it. Kind 9 reads as 8 on, 2 off, 2 on, 2 off, which makes its period 14.
// Period 0 tells the caller to fill one unbroken bar.
SamplePattern PatternOfSample(int32_t kind)
{
    switch (kind) {
    case 4:
    case 20:
        return {{{0, 2}}, 4};
    case 7:
    case 23:
        return {{{0, 8}}, 12};
    case 9:
    case 25:
        return {{{0, 8}, {10, 2}}, 14};
    case 10:
    case 26:
        return {{{0, 8}, {10, 2}, {14, 2}}, 18};
    case 39:
    case 55:
        return {{{0, 12}}, 20};
    default:
        return {{}, 0};
    }
}

bool IsHeavySample(int32_t kind)
{
    return kind == 20 || kind == 23 || kind == 25 || kind == 26 || kind == 55;
}

void DrawWaveSample(platform::DeviceContext &dc, const TRect &rect, int32_t kind, uint32_t color)
{
    const int32_t u = UILineThickness();
    const int32_t pen = kind == 27 ? 2 * u : u;
    const int32_t period = 4 * u; // two wave units of two line units
    const int32_t middle = (rect.top + rect.bottom) / 2;
    // Two waves in step, their baselines 4 line units apart. Each swings one unit either way, so
    // the corner levels facing each other are 2 units apart.
    if (kind == 43) {
        DrawWavyUnderline(dc, rect.left, rect.right, color, pen, u, period, 0, middle - 2 * u);
        DrawWavyUnderline(dc, rect.left, rect.right, color, pen, u, period, 0, middle + 2 * u);
        return;
    }
    DrawWavyUnderline(dc, rect.left, rect.right, color, pen, u, period, 0, middle);
}

} // namespace

void DrawWavyUnderline(platform::DeviceContext &dc, int32_t xFrom, int32_t xTo, uint32_t color,
                       int32_t penWidth, int32_t amplitude, int32_t period, int32_t phase,
                       int32_t baseline)
{
    if (period < 2 || xTo <= xFrom)
        return;
    platform::Region saved;
    const bool hadClip = dc.GetClipRegion(saved);
    TRect band{xFrom, baseline - 2 * amplitude - penWidth - 1, xTo,
               baseline + 2 * amplitude + penWidth + 2};
    platform::Region clip(band);
    if (hadClip)
        clip.Intersect(saved);
    // The corners computed below overrun both ends, and this clip cuts the wave at xFrom and xTo.
    // Intersecting with the caller's clip keeps the wave out of areas the caller had excluded.
    dc.SetClipRegion(clip);

    const int32_t half = period / 2;
    // Both ends move outwards to a low corner. From 10 to 21 with period 8 and phase 0 the corners
    // are 8, 12, 16, 20 and 24, low and high in turn.
    const int32_t start = xFrom - FloorMod(int64_t(xFrom) + phase, period);
    const int32_t end = xTo + FloorMod(-(int64_t(xTo) + phase), period);
    const bool flatten = penWidth >= 3 && amplitude >= 3 && period >= 3;
    std::vector<platform::PixelPoint> &points = WavePoints();
    points.clear();
    for (int32_t x = start; x <= end; x += half) {
        const bool low = FloorMod(int64_t(x) + phase, period) == 0;
        AddWavePoint(points, x, low ? baseline + amplitude : baseline - amplitude, baseline,
                     penWidth, flatten);
    }
    dc.SetPen({platform::PenStyle::Solid, penWidth, color, {}});
    dc.Polyline(points);

    if (hadClip)
        dc.SetClipRegion(saved);
    else
        dc.RemoveClip();
}

void DrawDottedHLine(platform::DeviceContext &dc, int32_t xFrom, int32_t xTo, uint32_t color,
                     int32_t y)
{
    const int32_t u = UILineThickness();
    for (int32_t x = xFrom; x < xTo; x += kDotSpacing)
        dc.FillRect({x, y, x + u, y + u}, color);
}

void DrawDottedVLine(platform::DeviceContext &dc, int32_t x, int32_t yFrom, uint32_t color,
                     int32_t yTo)
{
    const int32_t u = UILineThickness();
    for (int32_t y = yFrom; y < yTo; y += kDotSpacing)
        dc.FillRect({x, y, x + u, y + u}, color);
}

void FillDashPattern(platform::DeviceContext &dc, const TRect &band,
                     std::span<const DashSegment> segments, int32_t period, int32_t origin,
                     uint32_t color)
{
    if (period <= 0 || band.IsEmpty())
        return;
    // The last period start at or before the band: left 10, origin 3 and period 4 give 7. A dash
    // begun left of the band thus still shows its inner part. Segments must lie within one period,
    // because earlier periods are not visited.
    const int32_t first = band.left - FloorMod(int64_t(band.left) - origin, period);
    for (int64_t start = first; start < band.right; start += period) {
        for (const DashSegment &segment : segments) {
            const int64_t left = std::max<int64_t>(start + segment.start, band.left);
            const int64_t right =
                std::min<int64_t>(start + segment.start + segment.length, band.right);
            if (left < right)
                dc.FillRect({int32_t(left), band.top, int32_t(right), band.bottom}, color);
        }
    }
}

void DrawUnderlineSample(platform::DeviceContext &dc, const TRect &rect, int32_t kind, bool centred,
                         uint32_t color)
{
    if (kind == 0 || kind == 2) {
        DrawSampleText(dc, rect, kind == 0 ? kTextNone195 : kTextWordsOnly, centred);
        return;
    }
    if (kind == 11 || kind == 27 || kind == 43) {
        DrawWaveSample(dc, rect, kind, color);
        return;
    }
    const int32_t u = UILineThickness();
    const int32_t middle = (rect.top + rect.bottom) / 2;
    const int32_t thickness = kind == 6 || IsHeavySample(kind) ? 2 * u : u;
    auto bar = [&](int32_t top) { return TRect{rect.left, top, rect.right, top + thickness}; };
    if (kind == 3) {
        // With a line unit of 1 the bars lie one pixel above and one below the middle row, which
        // stays free.
        dc.FillRect(bar(middle - u - thickness / 2), color);
        dc.FillRect(bar(middle + u - thickness / 2), color);
        return;
    }
    SamplePattern pattern = PatternOfSample(kind);
    if (pattern.period == 0) {
        dc.FillRect(bar(middle - thickness / 2), color);
        return;
    }
    // Patterns are kept in line units but filled in pixels: kind 7 at unit 2 becomes 16 pixels on
    // in a period of 24.
    for (DashSegment &segment : pattern.segments)
        segment = {segment.start * u, segment.length * u};
    FillDashPattern(dc, bar(middle - thickness / 2), pattern.segments, pattern.period * u,
                    rect.left, color);
}
