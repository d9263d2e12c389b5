#pragma once
// Draws a laid-out ruler through a device context: background, margin parts and text,
// numbers and ticks, column gaps, cell boundaries, indent markers, tab stops, default tab
// ticks and the tab selector.
#include "docwindow/rulers/RulerLayout.h"
#include "platform/DeviceContext.h"

#include <cstdint>

namespace platform {
class FontHandle;
}

// What a drag or the mouse adds to the picture.
struct RulerPaintExtras
{
    int32_t TabKind = 0;       // of the tab selector
    int32_t DraggedTab = -1;   // drawn highlighted at its old place
    int32_t DraggedTabPos = 0; // and at this one (twips) unless removed
    bool DraggedTabRemoved = false;
    int32_t PreviewPos = 0;              // the new-stop preview (twips), 0 when none
    const TRulerLayout *Ghost = nullptr; // the markers at the drag's start
};

void PaintRuler(platform::DeviceContext &dc, const TRulerLayout &layout, const TRulerState &state,
                const RulerPaintExtras &extras, const platform::FontHandle *font,
                const TRulerMetrics &metrics);
// The glyph of a tab kind with its reference line at x, standing on bottom.
void DrawTabGlyph(platform::DeviceContext &dc, int32_t kind, int32_t x, int32_t bottom,
                  platform::ColorRef color, const TRulerMetrics &metrics);
