#pragma once
// Drawing helpers shared by line decorations and the format dialogs: wavy and dotted
// lines, bars dashed by a repeating pattern, and samples of the underline styles.
// Colours are 0x00BBGGRR values; lengths are device pixels.
#include "platform/PixelGeometry.h"

#include <cstdint>
#include <span>

namespace platform {
class DeviceContext;
}

// A zig-zag of one pen width between baseline - amplitude and baseline + amplitude, its
// corners at the half periods counted from phase (x + phase a multiple of the period is
// a low corner), so neighbouring calls with the same phase join. Drawing is clipped to
// the band of the wave from xFrom to xTo; the context's clip is restored afterwards.
void DrawWavyUnderline(platform::DeviceContext &dc, int32_t xFrom, int32_t xTo, uint32_t color,
                       int32_t penWidth, int32_t amplitude, int32_t period, int32_t phase,
                       int32_t baseline);

// One dot every 5 pixels from the start (end excluded), each dot a UI line unit square.
void DrawDottedHLine(platform::DeviceContext &dc, int32_t xFrom, int32_t xTo, uint32_t color,
                     int32_t y);
void DrawDottedVLine(platform::DeviceContext &dc, int32_t x, int32_t yFrom, uint32_t color,
                     int32_t yTo);

// The on-stretch of a dash pattern: length pixels from start within one period.
struct DashSegment
{
    int32_t start = 0;
    int32_t length = 0;
};

// Fills the segments of a pattern repeating every period pixels, a period starting at
// every origin + k × period, over left <= x < right and thickness rows from top.
void FillDashPattern(platform::DeviceContext &dc, const TRect &band,
                     std::span<const DashSegment> segments, int32_t period, int32_t origin,
                     uint32_t color);

// A sample of the underline kind across the rectangle, vertically centred, in the
// colour; kinds 0 and 2 show their names in the selected font and the text colour.
void DrawUnderlineSample(platform::DeviceContext &dc, const TRect &rect, int32_t kind, bool centred,
                         uint32_t color);
