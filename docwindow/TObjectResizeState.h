#pragma once
// An inline picture being resized by one of its handles: set by the press on the handle,
// carried on by the mouse-move handler and ended by the button-up.
#include "document/TTextPos.h"
#include "platform/PixelGeometry.h"

#include <cstdint>

class TShape;

struct TObjectResizeState
{
    TShape *Shape = nullptr;
    TTextPos Pos; // of the picture's placeholder
    uint8_t Handle = 0; // 1-8: top left, top, top right, left, right, bottom left, bottom, bottom right
    bool Started = false;
    // The dragged edge minus the press point, pixels; 0 where the handle does not move.
    int32_t GrabX = 0;
    int32_t GrabY = 0;
    // 5 % and 1000 % of the picture's unscaled size, pixels.
    int32_t MinWidth = 0;
    int32_t MinHeight = 0;
    int32_t MaxWidth = 0;
    int32_t MaxHeight = 0;
    TRect StartRect; // the picture's rectangle at the press
    TRect Rect;      // and as the drag has made it
};

// The state a press on the handle of the picture at pos starts: the picture shows in rect
// and the press is at press (both in the pixels of one origin), its unscaled size is
// natural (pixels).
TObjectResizeState StartObjectResize(TShape *shape, const TTextPos &pos, uint8_t handle,
                                     const TRect &rect, TPoint natural, TPoint press);
