/*
 * Moves a running offset diagonally for each further window and turns it into bounds inside the
 * work area.
 */
#include "docwindow/CascadePlacement.h"

namespace {
constexpr int32_t kCascadeMargin = 6;
constexpr int32_t kFarMargin = 12;
} // namespace

TRect NextCascadePlacement(TPoint &offset, bool onlyWindow, TPoint workArea, TPoint minSize,
                           int32_t step)
{
    if (onlyWindow)
        offset = {};
    else
        offset = {offset.x + step, offset.y + step};
    // With a minimum width of 200 and a work width of 800, an offset of 400 resets both
    // coordinates.
    if (2 * minSize.x + offset.x >= workArea.x || 2 * minSize.y + offset.y >= workArea.y)
        offset = {};
    return {offset.x + kCascadeMargin, offset.y + kCascadeMargin, workArea.x - kFarMargin,
            workArea.y - kFarMargin};
}
