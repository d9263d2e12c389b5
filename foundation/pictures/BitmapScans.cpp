/*
 * Reads QImage pixels as 0xRRGGBB to list a picture's colours or to find its content rectangle.
 * Both scans drop the alpha byte through Pixel, so colours differing only in alpha count as one.
 */
#include "foundation/pictures/BitmapScans.h"

#include "foundation/colors/BasicColors.h"

#include <QImage>

#include <algorithm>

namespace {

constexpr uint32_t kRgbMask = 0xFFFFFF;
constexpr size_t kColorLimit = 256;
constexpr int32_t kMargin = 5;
constexpr int32_t kMinSize = 10;
constexpr int32_t kRowScanEndGap = 10; // rows are compared up to width − 10

uint32_t Pixel(const QImage &picture, int32_t x, int32_t y)
{
    return picture.pixel(x, y) & kRgbMask;
}

bool RowBlank(const QImage &picture, int32_t y, uint32_t background)
{
    // At width 100 this compares x from 0 to 90; the last nine columns do not count.
    for (int32_t x = 0; x <= picture.width() - kRowScanEndGap; ++x)
        if (Pixel(picture, x, y) != background)
            return false;
    return true;
}

bool ColumnBlank(const QImage &picture, int32_t x, uint32_t background)
{
    for (int32_t y = kMargin; y <= picture.height() - kMargin && y < picture.height(); ++y)
        if (Pixel(picture, x, y) != background)
            return false;
    return true;
}

void AddColor(std::vector<uint32_t> &colors, uint32_t color)
{
    if (std::find(colors.begin(), colors.end(), color) == colors.end())
        colors.push_back(color);
}

} // namespace

void CollectColors(const QImage &picture, std::vector<uint32_t> &colors)
{
    if (picture.hasAlphaChannel())
        AddColor(colors, kWhite);
    // The limit is tested between rows, so the list can end well above 257 entries.
    for (int32_t y = picture.height() - 1; y >= 0 && colors.size() <= kColorLimit; --y)
        for (int32_t x = 0; x < picture.width(); ++x)
            AddColor(colors, Pixel(picture, x, y));
}

TRect TrimBitmapMargins(const QImage &picture, uint32_t background)
{
    background &= kRgbMask;
    TRect r{0, 0, picture.width(), picture.height()};
    // Tests the row 5 pixels inside the edge, so content starting at row 30 stops top at 25. The
    // height test keeps that row inside the rectangle; a blank 100 by 100 picture shrinks to its
    // last 10 rows and columns.
    while (r.Height() > kMinSize && RowBlank(picture, r.top + kMargin, background))
        ++r.top;
    while (r.Height() > kMinSize && RowBlank(picture, r.bottom - 1 - kMargin, background))
        --r.bottom;
    while (r.Width() > kMinSize && ColumnBlank(picture, r.left + kMargin, background))
        ++r.left;
    while (r.Width() > kMinSize && ColumnBlank(picture, r.right - 1 - kMargin, background))
        --r.right;
    return r;
}
