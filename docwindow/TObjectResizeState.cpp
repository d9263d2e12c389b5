/*
 * Works out the starting state of an inline picture's resize drag from the pressed handle, the
 * shown rectangle and the unscaled size. The grab offsets record how far the press was from the
 * dragged edge, and the size limits derive from the unscaled size, not the current one.
 */
#include "docwindow/TObjectResizeState.h"

#include <algorithm>

namespace {

constexpr int32_t kMinPercent = 5;
constexpr int32_t kMaxPercent = 1000;

bool MovesLeft(uint8_t handle)
{
    return handle == 1 || handle == 4 || handle == 6;
}

bool MovesRight(uint8_t handle)
{
    return handle == 3 || handle == 5 || handle == 8;
}

} // namespace

TObjectResizeState StartObjectResize(TShape *shape, const TTextPos &pos, uint8_t handle,
                                     const TRect &rect, TPoint natural, TPoint press)
{
    TObjectResizeState state;
    state.Shape = shape;
    state.Pos = pos;
    state.Handle = handle;
    // Handle 5 pressed at x 197 with the right edge at 200 gives GrabX 3 and GrabY 0.
    state.GrabX = MovesLeft(handle) ? rect.left - press.x : MovesRight(handle) ? rect.right - press.x : 0;
    state.GrabY = handle <= 3 ? rect.top - press.y : handle >= 6 ? rect.bottom - press.y : 0;
    // An unscaled width of 10 gives 50 / 100 = 0, which is raised to 1.
    state.MinWidth = std::max(1, int32_t(int64_t(natural.x) * kMinPercent / 100));
    state.MinHeight = std::max(1, int32_t(int64_t(natural.y) * kMinPercent / 100));
    state.MaxWidth = int32_t(std::min<int64_t>(int64_t(natural.x) * kMaxPercent / 100, INT32_MAX));
    state.MaxHeight = int32_t(std::min<int64_t>(int64_t(natural.y) * kMaxPercent / 100, INT32_MAX));
    state.StartRect = state.Rect = rect;
    return state;
}
