/*
 * Lays out the eight handle squares of a picture rectangle and finds the handle under a point.
 * PictureHandleAt works from the squares PictureHandleSquares returns, which are also the ones
 * painted, so drawing and hit testing agree.
 */
#include "layout/shapes/InlinePictureGeometry.h"

#include <cstdlib>

std::array<platform::PixelRect, kPictureHandleCount>
PictureHandleSquares(const platform::PixelRect &rect)
{
    const int32_t s = kPictureHandleSize;
    // From left 0 to right 100 with 8-pixel handles the columns start at 0, 46 and 92.
    const int32_t xs[3] = {rect.left, (rect.left + rect.right - s) / 2, rect.right - s};
    const int32_t ys[3] = {rect.top, (rect.top + rect.bottom - s) / 2, rect.bottom - s};
    // Column and row of each handle, in handle order.
    constexpr int32_t columns[kPictureHandleCount] = {0, 1, 2, 0, 2, 0, 1, 2};
    constexpr int32_t rows[kPictureHandleCount] = {0, 0, 0, 1, 1, 2, 2, 2};
    std::array<platform::PixelRect, kPictureHandleCount> squares;
    for (int32_t i = 0; i < kPictureHandleCount; ++i) {
        const int32_t x = xs[columns[i]], y = ys[rows[i]];
        squares[size_t(i)] = {x, y, x + s, y + s};
    }
    return squares;
}

int32_t PictureHandleAt(const platform::PixelRect &rect, TPoint point)
{
    int32_t found = 0;
    int32_t nearest = INT32_MAX;
    const auto squares = PictureHandleSquares(rect);
    for (int32_t i = 0; i < kPictureHandleCount; ++i) {
        const platform::PixelRect &square = squares[size_t(i)];
        const int32_t cx = (square.left + square.right) / 2;
        const int32_t cy = (square.top + square.bottom) / 2;
        const int32_t dx = std::abs(point.x - cx), dy = std::abs(point.y - cy);
        // The square from 0 to 8 has its centre at 4, so points from -4 to 12 hit it, partly
        // outside the picture.
        if (dx > kPictureHandleSize || dy > kPictureHandleSize || dx + dy > nearest)
            continue;
        nearest = dx + dy;
        found = i + 1;
    }
    return found;
}
