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
    uint8_t Handle =
        0; // 1-8: top left, top, top right, left, right, bottom left, bottom, bottom right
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
    TPoint Origin;   // view pixels of the origin the rectangles are relative to
};

// The state a press on the handle of the picture at pos starts: the picture shows in rect
// and the press is at press (both in the pixels of one origin), its unscaled size is
// natural (pixels).
TObjectResizeState StartObjectResize(TShape *shape, const TTextPos &pos, uint8_t handle,
                                     const TRect &rect, TPoint natural, TPoint press);

// The rectangle for the dragged edge at point (the mouse plus the grab, in the
// rectangle's pixels): the moving edges stay within the minimum and maximum sizes, and
// a corner handle keeps the width-to-height ratio aspect when it is not 0.
TRect ResizedObjectRect(const TObjectResizeState &state, TPoint point, double aspect);
// The scales (percent) of a picture of natural size shown at size, each kept within 5
// and 1000; a natural size of 0 gives 100.
TPoint ObjectScalePercents(TPoint size, TPoint natural);
