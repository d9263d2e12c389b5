#pragma once
// Middle-button auto-scroll: while the middle button is down the view scrolls towards the
// mouse, the faster the farther the mouse is from where the button went down; within a
// small distance of that origin it rests.
#include "foundation/Geometry.h"

#include <cstdint>

// Pixels from the origin within which an axis does not scroll.
constexpr int32_t kMiddleScrollRest = 16;

// The scroll of one step on one axis for the mouse `distance` pixels from the origin.
int32_t MiddleScrollStep(int32_t distance);
// The pointer (WHLSCL00 ... WHLSCL22) for the mouse relative to the origin; horizontal:
// whether the view can scroll sideways.
uint8_t MiddleScrollCursor(TPoint mouse, TPoint origin, bool horizontal);
