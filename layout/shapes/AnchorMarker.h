#pragma once
// The anchor marker: a small anchor drawn beside the first line, on a page, of the paragraph
// that anchors the selected floating shapes; pressing it starts an anchor drag.
#include "foundation/Geometry.h"

#include <cstdint>

class TPage;
namespace platform {
class DeviceContext;
}

// Width and height of the marker, pixels at the screen's DPI.
int32_t AnchorMarkerWidth();
int32_t AnchorMarkerHeight();
// The marker's rectangle on page in pixels from the page corner, kept in the document's
// layout state for the hit test; false (and the state cleared for this page) when the page
// shows none.
bool GetLineMarkerRect(TPage &page, TRect &rect);
// Draws the anchor in rect by inverting its bars.
void PaintAnchorMarker(platform::DeviceContext &dc, const TRect &rect);
