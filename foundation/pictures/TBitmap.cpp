/*
 * Stores uncompressed pixels and converts them between depths and to and from QImage. PixelIndex
 * and SetPixelIndex pack and unpack palette indexes, while PixelColor gives one 0xRRGGBB view of
 * both palette and 24-bit pixels, on which MakeTrueColor and ToImage are built. FromImage goes the
 * other way and yields 24 bits. The accessors index the row directly, so callers must keep x and y
 * inside the bitmap.
 */
#include "foundation/pictures/TBitmap.h"

#include "foundation/colors/BasicColors.h"

namespace {

constexpr int32_t kNibbleBits = 4;

uint32_t Rgb(uint8_t red, uint8_t green, uint8_t blue)
{
    return uint32_t(red) << 16 | uint32_t(green) << 8 | blue;
}

// Blends one channel over white, rounding down: channel 0 at alpha 128 gives 127 × 255 / 255 =
// 127, and alpha 0 gives 255 whatever the channel.
uint8_t OnWhite(uint32_t channel, uint32_t alpha)
{
    return static_cast<uint8_t>((alpha * channel + (255 - alpha) * 255) / 255);
}

} // namespace

// Rounds the bits up to whole 32-bit words: 10 pixels at 24 bits are 240 bits, (240 + 31) / 32 = 8
// words, so 32 bytes.
size_t DibRowBytes(int32_t width, int32_t bitsPerPixel)
{
    return (size_t(width) * size_t(bitsPerPixel) + 31) / 32 * 4;
}

TBitmap::TBitmap(int32_t width, int32_t height, TPixelFormat format)
    : width_(width), height_(height), format_(format),
      rowBytes_(DibRowBytes(width, static_cast<int32_t>(format))),
      pixels_(rowBytes_ * size_t(height))
{
    if (HasPalette())
        palette_.assign(size_t(1) << BitsPerPixel(), 0);
}

uint8_t TBitmap::PixelIndex(int32_t x, int32_t y) const
{
    const uint8_t *row = ScanLine(y);
    switch (format_) {
    case TPixelFormat::Bits1:
        // The leftmost pixel is the top bit of its byte: x = 10 reads byte 1 shifted right by 5.
        return row[x / 8] >> (7 - x % 8) & 1;
    case TPixelFormat::Bits4:
        return x % 2 ? row[x / 2] & 0xF : row[x / 2] >> kNibbleBits;
    case TPixelFormat::Bits8:
        return row[x];
    case TPixelFormat::Bits24:
        break;
    }
    return 0;
}

void TBitmap::SetPixelIndex(int32_t x, int32_t y, uint8_t index)
{
    uint8_t *row = ScanLine(y);
    switch (format_) {
    case TPixelFormat::Bits1: {
        const uint8_t bit = uint8_t(0x80 >> (x % 8));
        // The other seven pixels share this byte and have to keep their bits.
        row[x / 8] = index & 1 ? row[x / 8] | bit : row[x / 8] & ~bit;
        break;
    }
    case TPixelFormat::Bits4:
        row[x / 2] = x % 2 ? (row[x / 2] & 0xF0) | (index & 0xF)
                           : uint8_t((row[x / 2] & 0xF) | index << kNibbleBits);
        break;
    case TPixelFormat::Bits8:
        row[x] = index;
        break;
    case TPixelFormat::Bits24:
        break;
    }
}

uint32_t TBitmap::PixelColor(int32_t x, int32_t y) const
{
    if (format_ == TPixelFormat::Bits24) {
        const uint8_t *p = ScanLine(y) + size_t(x) * 3;
        return Rgb(p[2], p[1], p[0]);
    }
    const uint8_t index = PixelIndex(x, y);
    // Palette() lets callers shorten the palette, so an index past its end reads as black.
    return index < palette_.size() ? palette_[index] : 0;
}

void TBitmap::SetPixelColor(int32_t x, int32_t y, uint32_t color)
{
    uint8_t *p = ScanLine(y) + size_t(x) * 3;
    p[0] = uint8_t(color);
    p[1] = uint8_t(color >> 8);
    p[2] = uint8_t(color >> 16);
}

void TBitmap::MakeTrueColor()
{
    if (format_ == TPixelFormat::Bits24)
        return;
    // Built aside, because PixelColor still needs the old packed pixels and palette while the new
    // ones are filled.
    TBitmap full(width_, height_, TPixelFormat::Bits24);
    for (int32_t y = 0; y < height_; ++y)
        for (int32_t x = 0; x < width_; ++x)
            full.SetPixelColor(x, y, PixelColor(x, y));
    full.transparent = transparent;
    full.transparentColor = transparentColor;
    *this = std::move(full);
}

QImage TBitmap::ToImage() const
{
    QImage image(width_, height_, QImage::Format_RGB32);
    for (int32_t y = 0; y < height_; ++y) {
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int32_t x = 0; x < width_; ++x) {
            uint32_t color = PixelColor(x, y);
            if (transparent && color == (transparentColor & kWhite))
                color = kWhite;
            out[x] = 0xFF000000u | color;
        }
    }
    return image;
}

TBitmap TBitmap::FromImage(const QImage &image)
{
    // ARGB32 holds channels that are not premultiplied, as OnWhite needs: it multiplies by alpha
    // itself.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    TBitmap bitmap(source.width(), source.height(), TPixelFormat::Bits24);
    for (int32_t y = 0; y < source.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        uint8_t *out = bitmap.ScanLine(y);
        for (int32_t x = 0; x < source.width(); ++x, out += 3) {
            const uint32_t alpha = uint32_t(qAlpha(in[x]));
            out[0] = OnWhite(uint32_t(qBlue(in[x])), alpha);
            out[1] = OnWhite(uint32_t(qGreen(in[x])), alpha);
            out[2] = OnWhite(uint32_t(qRed(in[x])), alpha);
        }
    }
    return bitmap;
}
