/*
 * Recolours an already drawn button face in place and paints the small colour bar beneath a glyph.
 * RecolorButtonFace takes the pixels one by one through a fixed chain: lift from the original
 * colour, lightening, hatch, grey, hover, tint, and last the lift added. IsFacePixelHatched
 * decides the hatch from position alone, so the pattern does not depend on what was drawn. All
 * arithmetic is on integers, so the order of steps and truncations affects the result.
 */
#include "app/shell/toolbars/ButtonFace.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kMaxChannel = 255;
constexpr int kMaxSum = 765;
constexpr std::array<int, 3> kHatchBase = {200, 223, 247};
constexpr std::array<int, 3> kHatchBaseDisabled = {180, 200, 222};
constexpr int kHatchLift = 48;
constexpr uint32_t kColorBarFrame = 0xE2E2E2;

int Channel(uint32_t bgr, int i)
{
    return static_cast<int>((bgr >> (8 * i)) & 0xFF);
}

bool Striped(int x, int y, int period, int on)
{
    return (x + y) % period < on;
}

uint32_t Rgb32(int r, int g, int b)
{
    return 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
}

// The incoming value holds red in its lowest byte while QRgb holds blue there, so the channels
// change places; the top byte is dropped, which makes kFaceAutoColor come out black.
uint32_t Rgb32FromRef(uint32_t bgr)
{
    return Rgb32(Channel(bgr, 0), Channel(bgr, 1), Channel(bgr, 2));
}

} // namespace

bool IsFacePixelHatched(const TButtonFaceLook &look, int x, int y, int width, int height)
{
    const int L = std::max(1, look.LineWidth);
    switch (look.Hatch) {
    case fhAll:
        return true;
    case fhStripes:
        return Striped(x, y, 4 * L, 2 * L);
    case fhRing: {
        // Distance to the nearest border, 0 on the outermost pixels. The line at distance 1 is
        // solid, the rest of the ring striped.
        const int edge = std::min({x, y, width - 1 - x, height - 1 - y});
        if (edge >= look.RingWidth)
            return false;
        return edge == 1 || Striped(x, y, 6 * L, 3 * L);
    }
    default:
        return false;
    }
}

void RecolorButtonFace(QImage &face, const TButtonFaceLook &look)
{
    // Tenths of the way to white that each channel moves: 0 to 4 when enabled, 3 to 7 when
    // disabled. With Brightness 0 and enabled, a black channel becomes 4 * 255 / 10 = 102.
    const int e = 4 - look.Brightness + (look.LooksEnabled ? 0 : 3);
    const std::array<int, 3> &hatchBase = look.LooksEnabled ? kHatchBase : kHatchBaseDisabled;
    const std::array<int, 3> tint = {Channel(look.Tint, 0), Channel(look.Tint, 1),
                                     Channel(look.Tint, 2)};
    // t = (r + g + b) / 765 * (765 - tint sum) / 765, kept as the fraction tNum / tDen so
    // that the truncations are exact.
    const int64_t tintRest = kMaxSum - (tint[0] + tint[1] + tint[2]);
    const int64_t tDen = int64_t(kMaxSum) * kMaxSum;
    const int width = face.width();
    const int height = face.height();
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(face.scanLine(y));
        for (int x = 0; x < width; ++x) {
            std::array<int, 3> c = {qRed(line[x]), qGreen(line[x]), qBlue(line[x])};
            const bool hatched = IsFacePixelHatched(look, x, y, width, height);
            int lift = 0;
            // Taken before the channels change, so that dark glyph pixels are raised most and
            // white ones not at all. Black, enabled, with e = 4 gives 765 / 4 = 191, then 191 * 10
            // / 10 = 191.
            if (look.Dark) {
                lift =
                    ((kMaxSum - c[0] - c[1] - c[2]) / (look.LooksEnabled ? 4 : 12)) * 10 / (e + 6);
                if (hatched)
                    lift += kHatchLift;
                if (look.HalveLift)
                    lift /= 2;
            }
            for (int i = 0; i < 3; ++i) {
                c[i] += e * (kMaxChannel - c[i]) / 10;
                // White turns into the hatch base itself and darker pixels fall below it: a red
                // channel of 0 gives 200 - 170 = 30.
                if (hatched)
                    c[i] = std::max(0, hatchBase[i] - (kMaxChannel - c[i]) * 2 / 3);
            }
            // A white tint leaves tintRest at 0, so the pixel keeps its colour. For a white pixel
            // and a tint of 200 in each channel t is 165 / 765, and the blend below gives 243.
            const int64_t tNum = int64_t(c[0] + c[1] + c[2]) * tintRest;
            if (!look.LooksEnabled) {
                const int a = (c[0] + c[1] + c[2]) / 3;
                // tNum is at most tDen, so the divisor is at least 2 * tDen and cannot be zero.
                // Without a tint the grey lies a third of the way to white: 90 becomes 90 + 165 /
                // 3 = 145.
                const int grey =
                    a + static_cast<int>(int64_t(kMaxChannel - a) * tDen / (3 * tDen - tNum));
                c = {grey, grey, grey};
            }
            for (int i = 0; i < 3; ++i) {
                if (look.LooksEnabled && look.FramelessHover)
                    c[i] = look.FramelessPressed ? std::max(0, c[i] - (kMaxChannel - c[i]) / 2)
                                                 : std::min(kMaxChannel, c[i] * 10 / 9);
                c[i] = static_cast<int>((tNum * tint[i] + (tDen - tNum) * c[i]) / tDen);
                c[i] = std::clamp(c[i] + lift, 0, kMaxChannel);
            }
            line[x] = Rgb32(c[0], c[1], c[2]);
        }
    }
}

void DrawFaceColorBar(QImage &face, int x0, int y0, int tileSize, uint32_t color, int32_t lineWidth)
{
    const int L = std::max(1, lineWidth);
    // The bar is laid out in 24ths of the tile, right and bottom exclusive: a tile of 24 at (0, 0)
    // gets columns 2 to 21 and rows 18 to 21.
    const int left = x0 + 2 * tileSize / 24;
    const int right = x0 + 22 * tileSize / 24;
    const int top = y0 + 18 * tileSize / 24;
    const int bottom = y0 + 22 * tileSize / 24;
    for (int y = std::max(0, top); y < std::min(bottom, face.height()); ++y) {
        auto *line = reinterpret_cast<QRgb *>(face.scanLine(y));
        for (int x = std::max(0, left); x < std::min(right, face.width()); ++x) {
            // Compared with the unclipped edges, so a bar cut off by the image has no frame along
            // the cut.
            const bool frame = x == left || x == right - 1 || y == top || y == bottom - 1;
            if (frame)
                line[x] = Rgb32FromRef(kColorBarFrame);
            else if (color == kFaceNoColor)
                line[x] = Striped(x, y, 4 * L, 2 * L)
                              ? Rgb32(kHatchBase[0], kHatchBase[1], kHatchBase[2])
                              : Rgb32(kMaxChannel, kMaxChannel, kMaxChannel);
            else
                line[x] = Rgb32FromRef(color);
        }
    }
}
