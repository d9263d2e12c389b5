/*
 * Applies a picture's colour adjustments pixel by pixel. Contrast and brightness are folded into
 * one 256-entry table per call, so each pixel costs a lookup per channel; greyscale runs before
 * that table and the black and white cut after it.
 */
#include "foundation/pictures/PictureEffects.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kFullScale = 255.0;
constexpr double kMidGrey = kFullScale / 2;
constexpr int kBiLevelThreshold = 128;

using ChannelTable = std::array<uint8_t, 256>;

ChannelTable ContrastBrightnessTable(const PictureEffects &effects)
{
    const double slope = double(effects.Contrast) / kFixedOne;
    const double offset = double(effects.Brightness) / kFixedOne * kFullScale;
    ChannelTable table{};
    for (int v = 0; v < 256; ++v) {
        const double out = (v - kMidGrey) * slope + kMidGrey + offset;
        // The clamp comes before the narrowing, which would wrap. The washout preset (slope about
        // 0.3, offset about 89.25) maps 0 to 179 and 255 to 255.
        table[size_t(v)] = uint8_t(std::clamp(std::lround(out), 0L, 255L));
    }
    return table;
}

int Luma(QRgb pixel)
{
    // The weights add up to 1000 and 500 rounds to nearest, so white stays 255 and the result
    // remains a valid table index.
    return (qRed(pixel) * 299 + qGreen(pixel) * 587 + qBlue(pixel) * 114 + 500) / 1000;
}

QRgb Adjusted(QRgb pixel, const PictureEffects &effects, const ChannelTable &table)
{
    int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    if (effects.Grey)
        r = g = b = Luma(pixel);
    r = table[size_t(r)];
    g = table[size_t(g)];
    b = table[size_t(b)];
    if (effects.BiLevel)
        r = g = b = Luma(qRgb(r, g, b)) >= kBiLevelThreshold ? 255 : 0;
    return qRgba(r, g, b, qAlpha(pixel));
}

} // namespace

QImage ApplyPictureEffects(const QImage &image, const PictureEffects &effects)
{
    if (effects.IsNeutral() || image.isNull())
        return image;
    // Both formats hold a pixel as one QRgb, which the row cast below relies on.
    QImage out = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                               : QImage::Format_RGB32);
    const ChannelTable table = ContrastBrightnessTable(effects);
    for (int y = 0; y < out.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            row[x] = Adjusted(row[x], effects, table);
    }
    return out;
}
