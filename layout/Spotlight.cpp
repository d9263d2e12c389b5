/*
 * Turns the pixels outside a bright rectangle into greys, row by row. ApplySpotlight takes the
 * darkness level from the setting bits, gets a row's brightness sums from RowSums, blurred or not,
 * and scales them to one grey value per pixel. Pixels inside the rectangle keep their colour but
 * still feed the blur of their neighbours.
 */
#include "layout/Spotlight.h"

#include <QImage>

#include <algorithm>
#include <vector>

namespace {

constexpr int32_t kBlurReach = 5;             // pixels each side
constexpr int32_t kWhiteBrightness = 3 * 255; // R + G + B of white

bool Inside(const TRect &r, int32_t x, int32_t y)
{
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

int32_t Brightness(QRgb pixel)
{
    return qRed(pixel) + qGreen(pixel) + qBlue(pixel);
}

// R + G + B of every pixel of the row, summed over the blur window when asked; the
// row is taken as preceded and followed by white.
std::vector<int32_t> RowSums(const QRgb *row, int32_t left, int32_t right, bool blur)
{
    std::vector<int32_t> sums(size_t(right - left));
    for (int32_t x = left; x < right; ++x)
        sums[size_t(x - left)] = Brightness(row[x]);
    if (!blur)
        return sums;
    auto at = [&](int32_t x) {
        return x < left || x >= right ? kWhiteBrightness : Brightness(row[x]);
    };
    // Starts with the 11 pixels around left, then slides: each step adds the pixel entering on the
    // right and drops the one leaving on the left.
    int32_t window = 0;
    for (int32_t x = left - kBlurReach; x <= left + kBlurReach; ++x)
        window += at(x);
    for (int32_t x = left; x < right; ++x) {
        sums[size_t(x - left)] = window;
        window += at(x + kBlurReach + 1) - at(x - kBlurReach);
    }
    return sums;
}

} // namespace

int32_t SpotlightLevel(uint32_t bits)
{
    // Tested from the top, so the darkest bit wins: 0x02 and 0x08 together give 3.
    for (int32_t level = 4; level >= 1; --level)
        if (bits & (kSpotlightLevel1 << (level - 1)))
            return level;
    return 0;
}

bool SpotlightDarkens(uint32_t bits)
{
    return (bits & kSpotlightBlur) || SpotlightLevel(bits) > 0;
}

TRect GrowToMinimumHeight(TRect bright, int32_t minHeight)
{
    const int32_t missing = minHeight - bright.Height();
    if (missing > 0) {
        // An odd remainder goes below: 10 to 15 grown to 10 pixels becomes 8 to 18.
        bright.top -= missing / 2;
        bright.bottom = bright.top + minHeight;
    }
    return bright;
}

void ApplySpotlight(QImage &image, const TRect &area, const TRect &bright, uint32_t bits)
{
    if (!SpotlightDarkens(bits))
        return;
    const bool blur = bits & kSpotlightBlur;
    const int32_t factor = 6 - SpotlightLevel(bits);
    // 18 is 3 channels times 6, and 198 is that times the 11 blurred pixels. White (765) thus
    // stays 255 at level 0 and becomes 2 * 765 / 18 = 85 at level 4.
    const int32_t divisor = blur ? 198 : 18;
    const int32_t left = std::max(area.left, 0);
    const int32_t right = std::min(area.right, image.width());
    for (int32_t y = std::max(area.top, 0); y < std::min(area.bottom, image.height()); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        // Summed before the row is overwritten, or the blur would read pixels already greyed.
        const std::vector<int32_t> sums = RowSums(row, left, right, blur);
        for (int32_t x = left; x < right; ++x) {
            if (Inside(bright, x, y))
                continue;
            const int32_t g = std::min(255, factor * sums[size_t(x - left)] / divisor);
            row[x] = qRgb(g, g, g);
        }
    }
}
