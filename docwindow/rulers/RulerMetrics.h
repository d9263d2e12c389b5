#pragma once
// Pixel sizes of the rulers, designed at 96 dpi and scaled once at start-up to the
// screen's resolution.
#include <array>
#include <cstdint>

constexpr int kTabKindCount = 5; // left, centre, right, decimal, bar

struct TabGlyphSize
{
    int32_t Width;
    int32_t Height;
    int32_t Offset; // of the stop's position from the glyph's left edge
};

struct TRulerMetrics
{
    int32_t BandTop = 5;         // from the ruler's edge to the band
    int32_t BandHeight = 13;     // horizontal ruler
    int32_t BandWidth = 14;      // vertical ruler
    int32_t MinTabInterval = 10; // the closest default tab ticks are drawn
    int32_t DefaultTabLength = 3;
    int32_t MarginGrab = 3;
    int32_t GapGrab = 2;
    int32_t Grip = 7;
    int32_t MarkerWidth = 9; // odd, so the marker has a middle column
    int32_t MarkerHeight = 8;
    int32_t BoxHeight = 6;
    int32_t FirstLineTop = 2;
    int32_t GlyphLine = 1; // the stroke of tab glyphs
    std::array<TabGlyphSize, kTabKindCount> TabGlyphs{
        {{6, 6, 0}, {8, 6, 3}, {6, 6, 4}, {8, 6, 3}, {2, 6, 0}}};
};

// The metrics for a screen of dpi dots per inch.
TRulerMetrics ComputeRulerMetrics(int32_t dpi);
// Scales the program's ruler metrics to the screen (run with the toolbar images).
void InitRulerMetrics(int32_t dpi);
const TRulerMetrics &RulerMetrics();
