/*
 * Computes toolbar sizes with integer arithmetic and keeps the program's current set of them. The
 * metrics that follow button size and spacing are replaced as a whole by SetToolbarMetrics, while
 * InitToolbarSizes replaces the fixed sizes and passes the same resolution on to the ruler. Until
 * those calls, both hold their 96-DPI defaults.
 */
#include "app/shell/toolbars/ToolbarMetrics.h"

#include "docwindow/rulers/RulerMetrics.h"

namespace {

constexpr int32_t kIconSizes[] = {20, 24, 28}; // by button size
constexpr int32_t kCellPadding[] = {8, 6};     // normal, compact spacing
constexpr int32_t kGaps[] = {4, 2};
constexpr int32_t kSplitWidths[] = {13, 11};
constexpr int32_t kSmallGlyphPart = 9;
constexpr int32_t kHatchRing = 6;

int32_t MakeOdd(int32_t v)
{
    return v | 1;
}

int32_t WithParityOf(int32_t v, int32_t reference)
{
    return (v & 1) == (reference & 1) ? v : v + 1;
}

TToolbarMetrics &CurrentMetrics()
{
    static TToolbarMetrics metrics;
    return metrics;
}

TToolbarSizes &CurrentSizes()
{
    static TToolbarSizes sizes = ComputeToolbarSizes(kDesignDpi);
    return sizes;
}

} // namespace

int32_t ScaleToDpi(int32_t v, int32_t dpi)
{
    // The product is formed in 64 bits, so a large v cannot overflow before the division.
    return static_cast<int32_t>(static_cast<int64_t>(v) * dpi / kDesignDpi);
}

// The size indexes the icon table, so it must be one of the three enumerators. At 144 DPI with
// normal size and spacing, the icon is 36, the cell 36 + 12 = 48 and the gap 6.
TToolbarMetrics ComputeToolbarMetrics(int32_t dpi, bool compact, TToolbarButtonSize size)
{
    const int spacing = compact ? 1 : 0;
    TToolbarMetrics m;
    m.IconSize = ScaleToDpi(kIconSizes[size], dpi);
    m.CellSize = m.IconSize + ScaleToDpi(kCellPadding[spacing], dpi);
    m.Gap = ScaleToDpi(kGaps[spacing], dpi);
    // Taken from the icon size, which already includes the DPI, so it must not be scaled again: 13
    // * 36 / 24 gives 19.
    m.SplitWidth = kSplitWidths[spacing] * m.IconSize / kStoredTileSize;
    m.SmallGlyph = m.IconSize * kSmallGlyphPart / kStoredTileSize;
    m.HatchRing = ScaleToDpi(kHatchRing, dpi);
    return m;
}

TToolbarSizes ComputeToolbarSizes(int32_t dpi)
{
    TToolbarSizes s;
    for (int n = 1; n <= kScaledTableSize; ++n)
        s.Scaled[n - 1] = ScaleToDpi(n, dpi);
    if (dpi != kDesignDpi) {
        for (int32_t *size :
             {&s.AdvancedHintWidth, &s.AdvancedHintMinWidth, &s.MinToolbarWidth, &s.GrabWidth,
              &s.LineWidth, &s.OddGlyph9, &s.OddGlyph15, &s.LineGlyph9, &s.LineGlyph11,
              &s.LineGlyph7, &s.QuickTablePreviewWidth, &s.QuickTablePreviewHeight})
            *size = ScaleToDpi(*size, dpi);
        s.OddGlyph9 = MakeOdd(s.OddGlyph9);
        s.OddGlyph15 = MakeOdd(s.OddGlyph15);
        // Needs the scaled line width, so it follows the loop above. At 120 DPI the line stays 1
        // and the 7-pixel glyph scales to 8, then becomes 9.
        for (int32_t *size : {&s.LineGlyph9, &s.LineGlyph11, &s.LineGlyph7})
            *size = WithParityOf(*size, s.LineWidth);
    }
    // Multiples of the scaled line rather than scaled design values, so they fit the line really
    // drawn: a line of 3 gives 1, 4, 6, 9 and 12.
    const int32_t line = s.LineWidth;
    s.HintGap = 2 * s.GrabWidth;
    s.HalfLine = line / 2;
    s.LineAndHalf = 3 * line / 2;
    s.DoubleLine = 2 * line;
    s.TripleLine = 3 * line;
    s.QuadrupleLine = 4 * line;
    return s;
}

const TToolbarMetrics &ToolbarMetrics()
{
    return CurrentMetrics();
}

const TToolbarSizes &ToolbarSizes()
{
    return CurrentSizes();
}

void SetToolbarMetrics(const TToolbarMetrics &metrics)
{
    CurrentMetrics() = metrics;
}

void InitToolbarSizes(int32_t dpi)
{
    CurrentSizes() = ComputeToolbarSizes(dpi);
    InitRulerMetrics(dpi);
}
