/*
 * Scales the 96 dpi ruler sizes to a screen's resolution and keeps one set of them for the whole
 * program, which holds the unscaled defaults until InitRulerMetrics replaces it.
 */
#include "docwindow/rulers/RulerMetrics.h"

#include "platform/MulDiv.h"

#include <algorithm>

namespace {

constexpr int32_t kDesignDpi = 96;
constexpr int kBarKind = 4;

TRulerMetrics &Current()
{
    static TRulerMetrics metrics;
    return metrics;
}

int32_t MakeOdd(int32_t n)
{
    return n | 1;
}

int32_t MakeEven(int32_t n)
{
    return n + (n & 1);
}

} // namespace

TRulerMetrics ComputeRulerMetrics(int32_t dpi)
{
    TRulerMetrics m;
    if (dpi == kDesignDpi)
        return m;
    auto d = [dpi](int32_t n) { return platform::MulDiv(n, dpi, kDesignDpi); };
    for (int32_t *value : {&m.BandTop, &m.BandHeight, &m.BandWidth, &m.MinTabInterval,
                           &m.DefaultTabLength, &m.MarginGrab, &m.GapGrab, &m.Grip})
        *value = d(*value);
    m.MarkerWidth = MakeOdd(std::max(9, d(7)));
    // Two markers stacked on each other end at the band's bottom. At 192 dpi that bottom is 10 +
    // 26 = 36, so a marker is (36 - 6) / 2 = 15 high and the first-line marker starts at 36 - 30 =
    // 6.
    m.MarkerHeight = std::max(8, (m.BandTop + m.BandHeight - d(3)) / 2);
    m.BoxHeight = std::max(6, d(5));
    m.FirstLineTop = m.BandTop + m.BandHeight - 2 * m.MarkerHeight;
    m.GlyphLine = std::max(1, d(1));
    for (int kind = 0; kind < kTabKindCount; ++kind) {
        TabGlyphSize &g = m.TabGlyphs[kind];
        g.Height = d(g.Height);
        if (kind == kBarKind)
            continue;
        g.Width = MakeEven(d(g.Width));
        // Bar glyphs keep their width and offset at any resolution.
        g.Offset = kind == 0 ? 0 : kind == 2 ? g.Width - 2 : (g.Width - 2) / 2;
    }
    return m;
}

void InitRulerMetrics(int32_t dpi)
{
    Current() = ComputeRulerMetrics(dpi);
}

const TRulerMetrics &RulerMetrics()
{
    return Current();
}
