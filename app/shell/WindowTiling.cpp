#include "app/shell/WindowTiling.h"

#include <cmath>

namespace {

constexpr int32_t kMostStrips = 3; // up to this many windows tile as plain strips

// The start of part i of n equal parts of length.
int32_t PartStart(int32_t length, int32_t i, int32_t n)
{
    return static_cast<int32_t>(static_cast<int64_t>(length) * i / n);
}

} // namespace

std::vector<TRect> TiledWindowBounds(int32_t count, TPoint area, bool sideBySide)
{
    std::vector<TRect> bounds;
    if (count <= 0)
        return bounds;
    const int32_t lines =
        count <= kMostStrips ? count : static_cast<int32_t>(std::ceil(std::sqrt(count)));
    // Along a line the windows follow each other; across, the lines do.
    const int32_t along = sideBySide ? area.y : area.x;
    const int32_t across = sideBySide ? area.x : area.y;
    for (int32_t line = 0; line < lines; ++line) {
        const int32_t inLine = count / lines + (line >= lines - count % lines ? 1 : 0);
        const int32_t lineStart = PartStart(across, line, lines);
        const int32_t lineEnd = PartStart(across, line + 1, lines);
        for (int32_t i = 0; i < inLine; ++i) {
            const int32_t start = PartStart(along, i, inLine);
            const int32_t end = PartStart(along, i + 1, inLine);
            bounds.push_back(sideBySide ? TRect{lineStart, start, lineEnd, end}
                                        : TRect{start, lineStart, end, lineEnd});
        }
    }
    return bounds;
}
