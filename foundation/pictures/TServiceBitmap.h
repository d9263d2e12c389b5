#pragma once
// The program's one off-screen 32-bit surface, a little larger than the screen. Every
// paint of a document is composed in it and copied to the window, and its device
// context is the program's font-measuring context. Besides drawing through the context,
// painters write pixels directly for exact fills, frames and dashed lines; those writes
// keep to the clip rectangle, which a painter sets for its own drawing and resets when
// done. User-interface thread only.
#include "foundation/Geometry.h"

#include <cstdint>
#include <memory>

class QImage;

namespace platform {
class DeviceContext;
}

// The thickness of interface lines in pixels: dashed lines, thick frames and the length
// of one dash cell.
int32_t UILineThickness();
void SetUILineThickness(int32_t pixels);

constexpr int32_t kDashPatternCount = 5;

class TServiceBitmap
{
public:
    // Width and height in pixels; the context draws with a transparent background.
    TServiceBitmap(int32_t width, int32_t height);
    ~TServiceBitmap();
    TServiceBitmap(const TServiceBitmap &) = delete;
    TServiceBitmap &operator=(const TServiceBitmap &) = delete;

    // Makes a new surface of the size, white, and resets the clip.
    void AllocateBitmap();

    platform::DeviceContext &DC() { return *dc_; }
    QImage &Image() { return *image_; }
    const QImage &Image() const { return *image_; }
    int32_t Width() const { return width_; }
    int32_t Height() const { return height_; }

    const TRect &ClipRect() const { return clip_; }
    // Kept within the bitmap.
    void SetClipRect(const TRect &clip);
    // The whole bitmap.
    void ResetClip();

    // Colours are 0x00BBGGRR; right and bottom are exclusive.
    void FillPixels(int32_t left, int32_t top, uint32_t color, int32_t bottom, int32_t right);
    void FillBox(int32_t left, int32_t top, uint32_t color, int32_t height, int32_t width);
    void FillRect(const TRect &rect, uint32_t color);
    // One-pixel edges along the inside of the box.
    void FramePixels(int32_t left, int32_t top, uint32_t color, int32_t bottom, int32_t right);
    void FrameBox(int32_t left, int32_t top, uint32_t color, int32_t height, int32_t width);
    void FrameRect(const TRect &rect, uint32_t color);
    // As many nested one-pixel frames as the line thickness.
    void FrameRectThick(const TRect &rect, uint32_t color);
    // Ignored outside the bitmap; not clipped to the clip rectangle.
    void SetPixel(int32_t x, int32_t y, uint32_t color);

    // From x1 to x2 inclusive, line-thickness rows from y down, dashed by the pattern
    // (0 to 4) with cells as long as the line thickness, starting at x1.
    void DrawDashedHLine(int32_t x1, int32_t x2, int32_t pattern, uint32_t color, int32_t y);
    // The same vertically, line-thickness columns from x right.
    void DrawDashedVLine(int32_t x, int32_t y1, int32_t y2, int32_t pattern, uint32_t color);

private:
    void Put(int32_t x, int32_t y, uint32_t pixel);
    void DrawDashes(int32_t first, int32_t last, int32_t across, int32_t pattern, uint32_t color,
                    bool horizontal);

    int32_t width_;
    int32_t height_;
    std::unique_ptr<QImage> image_;
    std::unique_ptr<platform::DeviceContext> dc_;
    TRect clip_;
};

// The program's service bitmap: the primary screen's size plus 32 pixels each way.
// Making it also takes the screen's DPI as the program's screen DPI.
TServiceBitmap &ServiceBitmap();
bool ServiceBitmapExists();
void CreateServiceBitmap();
void DestroyServiceBitmap();
