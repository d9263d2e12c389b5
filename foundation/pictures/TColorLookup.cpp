/*
 * Finds palette entries for colours through a table of 32768 cells. The constructor seeds the
 * table from the palette and Lookup fills further cells on demand, so results can depend on the
 * order of the calls.
 */
#include "foundation/pictures/TColorLookup.h"

#include <cstdlib>

namespace {

constexpr int16_t kUnknown = -1;

int Channel(uint32_t color, int shift)
{
    return int(color >> shift & 0xFF);
}

} // namespace

// Keeps the top five bits of each channel, red lowest and blue highest: (255, 128, 64) gives 31 +
// 16 × 32 + 8 × 1024 = 8735.
size_t TColorLookup::Cell(uint32_t red, uint32_t green, uint32_t blue)
{
    return size_t((green >> 3) << 5 | (red >> 3) | (blue >> 3) << 10);
}

TColorLookup::TColorLookup(std::vector<uint32_t> palette) : palette_(std::move(palette))
{
    cache_.fill(kUnknown);
    for (size_t i = 0; i < palette_.size(); ++i) {
        const uint32_t c = palette_[i];
        int16_t &cell = cache_[Cell(c >> 16 & 0xFF, c >> 8 & 0xFF, c & 0xFF)];
        if (cell == kUnknown)
            cell = int16_t(i);
    }
}

TPaletteMatch TColorLookup::Lookup(uint8_t red, uint8_t green, uint8_t blue)
{
    int16_t &cell = cache_[Cell(red, green, blue)];
    if (cell == kUnknown) {
        int best = -1;
        for (size_t i = 0; i < palette_.size(); ++i) {
            const uint32_t c = palette_[i];
            const int distance = std::abs(Channel(c, 16) - red) + std::abs(Channel(c, 8) - green) +
                                 std::abs(Channel(c, 0) - blue);
            if (best < 0 || distance < best) {
                // cell refers into cache_, so the assignment below also remembers the answer.
                best = distance;
                cell = int16_t(i);
            }
        }
    }
    // Still unknown only when the palette is empty; the answer is then index 0 and black.
    if (cell == kUnknown)
        return {};
    return {uint8_t(cell), palette_[size_t(cell)]};
}
