#pragma once
// Where an underline of each style sits below the text and how thick it is, from the
// ascent of the font it underlines (pixels). Bars and dash patterns are filled; waves
// are drawn by DrawWavyUnderline.
#include "foundation/LineDrawing.h"

#include <cstdint>
#include <vector>

enum class UnderlineDrawing : uint8_t
{
    None,
    Bars,    // one bar, or two for double
    Pattern, // a dash pattern repeating every Period pixels
    Wave,
};

struct UnderlineShape
{
    UnderlineDrawing Drawing = UnderlineDrawing::None;
    int32_t Offset = 0;    // from the base (text top + ascent) to the bar's top
    int32_t Thickness = 0; // of a bar, or the wave's pen
    int32_t SecondGap = 0; // double bar or double wave: the second one this much lower
    std::vector<DashSegment> Segments;
    int32_t Period = 0; // of the pattern or the wave
    int32_t Amplitude = 0;
};

// The shape of an underline style (attribute codes: 1 single, 3 double, 4 dotted,
// 6 thick, 7 dash, 9 dot-dash, 10 dot-dot-dash, 11 wave, 20, 23, 25, 26, 27 heavy kinds,
// 39 long dash, 43 double wave, 55 heavy long dash; words only is drawn as single).
// spellingPeriod is the least period of a wave.
UnderlineShape UnderlineShapeFor(int32_t style, int32_t ascent, bool bold, int32_t spellingPeriod);

// The period of spelling waves: a DPI-scaled size rounded up to a multiple of 4.
int32_t SpellingWavePeriod(int32_t dpi);
