/*
 * Turns an underline style code and a font ascent into pixel measures for drawing.
 * UnderlineShapeFor sorts the style into one of three builders, for bars, dash patterns and waves,
 * and a code it does not list gives an empty shape with Drawing None. Nearly all sizes are shares
 * of the ascent taken through Per, with lower bounds that keep lines and gaps visible at small
 * sizes. SpellingWavePeriod stands apart: it depends on the DPI, not on a font.
 */
#include "layout/lines/UnderlineGeometry.h"

#include "platform/MulDiv.h"

#include <algorithm>

namespace {

constexpr int32_t kSpellingPeriodAt96 = 4;

// Percent of the ascent, in tenths of a percent, as MulDiv rounds.
int32_t Per(int32_t ascent, int32_t tenths)
{
    return platform::MulDiv(ascent, tenths, 1000);
}

// Asked only for dash patterns; the heavy wave, 27, is tested in Wave itself.
bool IsHeavy(int32_t style)
{
    return style == 20 || style == 23 || style == 25 || style == 26 || style == 55;
}

UnderlineShape Bars(int32_t offset, int32_t thickness, int32_t secondGap = 0)
{
    UnderlineShape shape;
    shape.Drawing = UnderlineDrawing::Bars;
    shape.Offset = offset;
    shape.Thickness = thickness;
    shape.SecondGap = secondGap;
    return shape;
}

UnderlineShape Wave(int32_t style, int32_t a, bool bold, int32_t spellingPeriod)
{
    const bool heavy = style == 27;
    const bool twice = style == 43;
    UnderlineShape shape;
    shape.Drawing = UnderlineDrawing::Wave;
    shape.Offset = Per(a, twice ? 100 : 120);
    int32_t period = std::max(spellingPeriod, Per(a, twice ? 200 : 180));
    // An odd period is raised to the next even number, 7 to 8, so both halves of the wave are
    // equally long.
    shape.Period = period + period % 2;
    shape.Amplitude =
        std::max(heavy ? 2 : 1, platform::MulDiv(a, (heavy ? 5 : 3) + (bold ? 1 : 0), 100));
    shape.Thickness = std::max(1, Per(a, twice ? 40 : 60));
    if (twice)
        shape.SecondGap = std::max(2, Per(a, 100));
    return shape;
}

// Dash, gap d, dot d, gap d, and a second dot and gap for dot-dot-dash.
std::vector<DashSegment> DotDash(int32_t dash, int32_t d, int32_t dots, int32_t &period)
{
    // With dash 12, d 2 and two dots the segments are 0 to 12, 14 to 16 and 18 to 20. The loop
    // leaves at behind the last gap, at 22, which is the period.
    std::vector<DashSegment> segments{{0, dash}};
    int32_t at = dash + d;
    for (int32_t i = 0; i < dots; ++i, at += 2 * d)
        segments.push_back({at, d});
    period = at;
    return segments;
}

UnderlineShape Pattern(int32_t style, int32_t a, bool bold)
{
    const bool heavy = IsHeavy(style);
    UnderlineShape shape;
    shape.Drawing = UnderlineDrawing::Pattern;
    shape.Offset = std::max(1, Per(a, heavy ? 80 : 120));
    shape.Thickness =
        heavy ? std::max(2, Per(a, bold ? 130 : 110)) : std::max(1, Per(a, bold ? 90 : 70));
    const int32_t dash = std::max(7, Per(a, 600));
    // For an ascent of 20 a dash is 12 with a gap of 3, period 15, and a long dash 26 with a gap
    // of 7, period 33. The lower bounds keep dash and gap distinct in tiny fonts.
    switch (style) {
    case 4:
    case 20: {
        const int32_t d = std::max(2, Per(a, 40));
        shape.Segments = {{0, d}};
        shape.Period = 2 * d;
        break;
    }
    case 7:
    case 23:
        shape.Segments = {{0, dash}};
        shape.Period = dash + std::max(2, Per(a, 150));
        break;
    case 39:
    case 55: {
        const int32_t longDash = std::max(18, Per(a, 1300));
        shape.Segments = {{0, longDash}};
        shape.Period = longDash + std::max(5, Per(a, 350));
        break;
    }
    default: // 9, 10, 25, 26
        shape.Segments = DotDash(dash, std::max(2, Per(a, 120)), style == 10 || style == 26 ? 2 : 1,
                                 shape.Period);
        break;
    }
    return shape;
}

} // namespace

UnderlineShape UnderlineShapeFor(int32_t style, int32_t a, bool bold, int32_t spellingPeriod)
{
    switch (style) {
    case 1:
    case 2:
        return Bars(std::max(1, Per(a, 120)), std::max(1, Per(a, bold ? 110 : 70)));
    case 3:
        // SecondGap runs from top to top: an ascent of 20 gives one-pixel bars 3 apart, so 2
        // pixels stay clear between them.
        return Bars(std::max(1, Per(a, 68)), std::max(1, Per(a, bold ? 53 : 33)),
                    std::max(2, Per(a, bold ? 163 : 155)));
    case 6:
        return Bars(std::max(1, Per(a, 70)), std::max(2, Per(a, 120)));
    case 4:
    case 20:
    case 7:
    case 23:
    case 39:
    case 55:
    case 9:
    case 10:
    case 25:
    case 26:
        return Pattern(style, a, bold);
    case 11:
    case 27:
    case 43:
        return Wave(style, a, bold, spellingPeriod);
    default:
        return {};
    }
}

int32_t SpellingWavePeriod(int32_t dpi)
{
    // At 96 DPI the period is 4; at 144 it is 6, rounded up to 8.
    const int32_t period = std::max(4, platform::MulDiv(kSpellingPeriodAt96, dpi, 96));
    return (period + 3) / 4 * 4;
}
