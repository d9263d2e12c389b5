#pragma once
// A 32-bit image with the device context that draws on it, and the pixel writes painters
// make between drawing calls for exact fills, frames and dashed lines. Those writes keep
// to the clip rectangle (not the context's clip), which a painter sets for its own
// drawing and resets when done. The image and the context must outlive the canvas.
#include "foundation/Geometry.h"

#include <cstdint>

class QImage;

namespace platform {
class DeviceContext;
}

// The thickness of interface lines in pixels: dashed lines, thick frames and the length
// of one dash cell.
int32_t UILineThickness();
void SetUILineThickness(int32_t pixels);

constexpr int32_t kDashPatternCount = 5;

class PixelCanvas
{
public:
    // The image must be Format_RGB32 or Format_ARGB32_Premultiplied, drawn on by dc.
    PixelCanvas(QImage &image, platform::DeviceContext &dc);
    ~PixelCanvas();
    PixelCanvas(const PixelCanvas &) = delete;
    PixelCanvas &operator=(const PixelCanvas &) = delete;

    platform::DeviceContext &DC() { return *dc_; }
    QImage &Image() { return *image_; }
    const QImage &Image() const { return *image_; }
    int32_t Width() const;
    int32_t Height() const;

    const TRect &ClipRect() const { return clip_; }
    // Kept within the image.
    void SetClipRect(const TRect &clip);
    // The whole image.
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
    // Ignored outside the image; not clipped to the clip rectangle.
    void SetPixel(int32_t x, int32_t y, uint32_t color);

    // From x1 to x2 inclusive, line-thickness rows from y down, dashed by the pattern
    // (0 to 4) with cells as long as the line thickness, starting at x1.
    void DrawDashedHLine(int32_t x1, int32_t x2, int32_t pattern, uint32_t color, int32_t y);
    // The same vertically, line-thickness columns from x right.
    void DrawDashedVLine(int32_t x, int32_t y1, int32_t y2, int32_t pattern, uint32_t color);

protected:
    PixelCanvas();
    // Draws on another image from now on, with the whole of it as the clip.
    void Attach(QImage &image, platform::DeviceContext &dc);

private:
    void Put(int32_t x, int32_t y, uint32_t pixel);
    void DrawDashes(int32_t first, int32_t last, int32_t across, int32_t pattern, uint32_t color,
                    bool horizontal);

    QImage *image_ = nullptr;
    platform::DeviceContext *dc_ = nullptr;
    TRect clip_;
};

// The live canvas whose context is dc; nil when dc draws on none (a printer, a page
// picture), where painters draw through the context alone.
PixelCanvas *CanvasDrawingWith(const platform::DeviceContext &dc);
