#pragma once
// Where a ruler draws each part of a state, in the ruler's own pixels: the band with its
// margin parts and text, the scale, the column gaps, the table cell boundaries, the
// indent markers, the tab stops and the default tab ticks. Painting and hit testing
// both read it, so what the mouse finds is what was drawn.
#include "docwindow/rulers/RulerMetrics.h"
#include "docwindow/rulers/RulerScale.h"
#include "docwindow/rulers/TRulerState.h"
#include "foundation/Geometry.h"

#include <cstdint>
#include <vector>

// The caret's column within the text: its offset and the room right of it (pixels), and
// its width (twips).
struct TColumnOrigin
{
    int32_t OffsetPixels = 0;
    int32_t RoomPixels = 0;
    int32_t WidthTwips = 0;
};

struct TRulerGap
{
    TRect Rect;     // the gap over the band
    TRect Grip;     // empty for equal columns
    int32_t Column; // the gap follows this column
};

struct TRulerTab
{
    int32_t Index;    // in the tab table
    int32_t Position; // twips
    int32_t Kind;     // TTabType
    int32_t X;        // the stop's place
    TRect Glyph;
};

struct TRulerMarkers
{
    int32_t FirstX = 0, LeftX = 0, RightX = 0;
    TRect First, Left, Box, Right;
    bool LeftMixed = false, RightMixed = false;
};

struct TRulerLayout
{
    bool Vertical = false;
    TRect Client; // the ruler's own rectangle, from 0, 0
    TRect BandRect, LeftMarginRect, RightMarginRect, TextRect, ColumnStrip;
    TRulerScale Scale{};
    TColumnOrigin Column;
    int32_t Origin = 0;      // the text origin: x of the column's left edge, or y of the text
    int32_t NumbersFrom = 0; // the first and last place numbers and ticks may take
    int32_t NumbersTo = 0;
    std::vector<TRect> CellEdges;
    std::vector<TRulerGap> Gaps;
    bool ShowsMarkers = false; // not at a row end
    TRulerMarkers Markers;
    std::vector<TRulerTab> Tabs;
    std::vector<int32_t> DefaultTicks; // x of each tick
    TRect TabSelector;                 // the corner the hit test answers for
    TRect TabSelectorSquare;           // the raised square drawn in it
};

// at: the ruler's top-left corner in the window's client pixels; size: its extent.
TRulerLayout LayOutRuler(const TRulerState &state, bool vertical, TPoint at, TPoint size,
                         const TRulerMetrics &metrics);
// Twips as pixels at the state's zoom, and back.
int32_t RulerPixels(const TRulerState &state, int32_t twips);
int32_t RulerTwips(const TRulerState &state, int32_t pixels);
// The width in twips of the column that holds the caret (the text width outside columns).
TColumnOrigin GetColumnOrigin(const TRulerState &state);
bool PointInRect(const TRect &rect, TPoint point);
