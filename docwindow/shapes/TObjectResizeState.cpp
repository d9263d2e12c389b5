/*
 * Works out the rectangle of a picture while one of its handles is dragged, and the scale
 * percentages a size stands for. StartObjectResize fixes the grab, the size limits and the
 * starting rectangle once. ResizedObjectRect derives each new rectangle from that starting one and
 * leaves the state unchanged, so rounding does not build up from move to move.
 */
#include "docwindow/shapes/TObjectResizeState.h"

#include <algorithm>
#include <cmath>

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

bool MovesTop(uint8_t handle)
{
    return handle >= 1 && handle <= 3;
}
bool MovesBottom(uint8_t handle)
{
    return handle >= 6 && handle <= 8;
}
bool IsCorner(uint8_t handle)
{
    return handle == 1 || handle == 3 || handle == 6 || handle == 8;
}

int32_t ScalePercent(int32_t size, int32_t natural)
{
    if (natural <= 0)
        return 100;
    // The product is taken in 64 bits so that it cannot overflow, and the division drops the
    // fraction: 250 of 300 gives 83.
    return int32_t(std::clamp<int64_t>(int64_t(size) * 100 / natural, kMinPercent, kMaxPercent));
}

} // namespace

TObjectResizeState StartObjectResize(TShape *shape, const TTextPos &pos, uint8_t handle,
                                     const TRect &rect, TPoint natural, TPoint press)
{
    TObjectResizeState state;
    state.Shape = shape;
    state.Pos = pos;
    state.Handle = handle;
    state.GrabX = MovesLeft(handle)    ? rect.left - press.x
                  : MovesRight(handle) ? rect.right - press.x
                                       : 0;
    state.GrabY = handle <= 3 ? rect.top - press.y : handle >= 6 ? rect.bottom - press.y : 0;
    // A small picture still keeps one pixel: 5 % of a width of 10 comes to 0 and is raised to 1.
    state.MinWidth = std::max(1, int32_t(int64_t(natural.x) * kMinPercent / 100));
    state.MinHeight = std::max(1, int32_t(int64_t(natural.y) * kMinPercent / 100));
    state.MaxWidth = int32_t(std::min<int64_t>(int64_t(natural.x) * kMaxPercent / 100, INT32_MAX));
    state.MaxHeight = int32_t(std::min<int64_t>(int64_t(natural.y) * kMaxPercent / 100, INT32_MAX));
    state.StartRect = state.Rect = rect;
    return state;
}

TRect ResizedObjectRect(const TObjectResizeState &state, TPoint point, double aspect)
{
    TRect r = state.StartRect;
    const uint8_t h = state.Handle;
    // The limits are measured from the fixed edge, so the picture cannot flip over: with the right
    // edge at 300 and widths of 10 to 2000, left stays within -1700 and 290.
    if (MovesLeft(h))
        r.left = std::clamp(point.x, r.right - state.MaxWidth, r.right - state.MinWidth);
    else if (MovesRight(h))
        r.right = std::clamp(point.x, r.left + state.MinWidth, r.left + state.MaxWidth);
    if (MovesTop(h))
        r.top = std::clamp(point.y, r.bottom - state.MaxHeight, r.bottom - state.MinHeight);
    else if (MovesBottom(h))
        r.bottom = std::clamp(point.y, r.top + state.MinHeight, r.top + state.MaxHeight);
    if (!IsCorner(h) || aspect <= 0 || r.Height() <= 0)
        return r;
    const double w = r.Width(), height = r.Height();
    // The side that is too short for the ratio grows and the other holds. With aspect 2, 100 x 100
    // becomes 200 x 100 and 300 x 100 becomes 300 x 150; the corner opposite the handle stays in
    // place.
    if (w / height < aspect) {
        const int32_t width = int32_t(std::lround(height * aspect));
        if (MovesLeft(h))
            r.left = r.right - width;
        else
            r.right = r.left + width;
    } else if (w / height > aspect) {
        const int32_t tall = int32_t(std::lround(w / aspect));
        if (MovesTop(h))
            r.top = r.bottom - tall;
        else
            r.bottom = r.top + tall;
    }
    return r;
}

TPoint ObjectScalePercents(TPoint size, TPoint natural)
{
    return {ScalePercent(size.x, natural.x), ScalePercent(size.y, natural.y)};
}
