#pragma once
// A device-independent bitmap as the picture codecs, the quantizer and the writers hold
// it: 1, 4 or 8 bits per pixel with a palette, or 24 bits in blue, green, red order.
// Rows are kept top row first, each padded to a multiple of 4 bytes as in a DIB, so a
// BMP row is one copy. Colours are 0xRRGGBB. A transparent bitmap draws its transparent
// colour as see-through; every routine that flattens it uses white there.
#include "platform/LargeBlock.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <vector>

enum class TPixelFormat : uint8_t
{
    Bits1 = 1,
    Bits4 = 4,
    Bits8 = 8,
    Bits24 = 24,
};

class TBitmap
{
public:
    TBitmap() = default;
    // Zeroed pixels; the palette of a palette format starts as 2^bits black entries. The
    // caller has checked the size against the picture budget.
    TBitmap(int32_t width, int32_t height, TPixelFormat format);
    virtual ~TBitmap() = default;
    TBitmap(const TBitmap &) = default;
    TBitmap &operator=(const TBitmap &) = default;
    TBitmap(TBitmap &&) = default;
    TBitmap &operator=(TBitmap &&) = default;

    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    TPixelFormat PixelFormat() const { return format_; }
    int32_t BitsPerPixel() const { return static_cast<int32_t>(format_); }
    bool HasPalette() const { return format_ != TPixelFormat::Bits24; }
    size_t RowBytes() const { return rowBytes_; }
    size_t ByteSize() const { return pixels_.size(); }

    uint8_t *ScanLine(int32_t y) { return pixels_.data() + size_t(y) * rowBytes_; }
    const uint8_t *ScanLine(int32_t y) const { return pixels_.data() + size_t(y) * rowBytes_; }

    const std::vector<uint32_t> &Palette() const { return palette_; }
    std::vector<uint32_t> &Palette() { return palette_; }

    // The palette index of a pixel (0 for 24-bit bitmaps) and its colour.
    uint8_t PixelIndex(int32_t x, int32_t y) const;
    void SetPixelIndex(int32_t x, int32_t y, uint8_t index);
    uint32_t PixelColor(int32_t x, int32_t y) const;
    void SetPixelColor(int32_t x, int32_t y, uint32_t color); // 24-bit bitmaps only

    // Converts the pixels to 24 bits in place; a transparent bitmap keeps its flag.
    void MakeTrueColor();

    // For drawing: a 32-bit opaque image, the transparent colour drawn as white.
    QImage ToImage() const;
    // A 24-bit bitmap of the image, alpha composited on white.
    static TBitmap FromImage(const QImage &image);

    bool transparent = false;
    uint32_t transparentColor = 0;

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    TPixelFormat format_ = TPixelFormat::Bits24;
    size_t rowBytes_ = 0;
    std::vector<uint8_t, platform::LargeBlockAllocator<uint8_t>> pixels_;
    std::vector<uint32_t> palette_;
};

// The bytes of one DIB row of the width at the bits per pixel (a multiple of 4).
size_t DibRowBytes(int32_t width, int32_t bitsPerPixel);
