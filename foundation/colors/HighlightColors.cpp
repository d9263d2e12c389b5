/*
 * Maps between highlight indexes and colours through one table of 16 entries. HighlightColor reads
 * it with an index that starts at 1, NearestHighlightColor searches it by summed channel
 * differences, and IsNonHighlightColor runs the search and then the lookup to see whether the
 * colour comes back unchanged.
 */
#include "foundation/colors/HighlightColors.h"

#include <cstdlib>
#include <initializer_list>

namespace {

// Black, blue, cyan, green, magenta, red, yellow, white, dark blue, teal, dark green,
// violet, dark red, dark yellow, 50 % grey, 25 % grey.
constexpr uint32_t kHighlightColors[16] = {
    0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0xFF00FF, 0x0000FF, 0x00FFFF, 0xFFFFFF,
    0x800000, 0x808000, 0x008000, 0x800080, 0x000080, 0x008080, 0x808080, 0xC0C0C0,
};

int32_t ColorDistance(uint32_t a, uint32_t b)
{
    int32_t sum = 0;
    for (int shift : {0, 8, 16})
        sum += std::abs(int32_t((a >> shift) & 0xFF) - int32_t((b >> shift) & 0xFF));
    return sum;
}

} // namespace

uint32_t HighlightColor(int32_t index)
{
    // Index 0 gives the automatic colour, the inverse of what NearestHighlightColor returns for
    // it.
    return index >= 1 && index <= 16 ? kHighlightColors[index - 1] : kAutomaticColor;
}

int32_t NearestHighlightColor(uint32_t color, uint32_t excluded)
{
    if (color == kAutomaticColor)
        return 0;
    int32_t best = 0, bestDistance = 0;
    for (int32_t i = 1; i <= 16; ++i) {
        uint32_t candidate = kHighlightColors[i - 1];
        if (candidate == excluded && color != excluded)
            continue;
        int32_t distance = ColorDistance(color, candidate);
        // The strict comparison keeps the lower index on a tie: 0x404040 is 192 away from both
        // black and 0x808080, so black, index 1, wins.
        if (best == 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

bool IsNonHighlightColor(uint32_t color)
{
    int32_t nearest = NearestHighlightColor(color);
    return nearest != 0 && HighlightColor(nearest) != color;
}
