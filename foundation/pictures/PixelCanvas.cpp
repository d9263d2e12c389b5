/*
 * Writes fills, frames and dashed lines straight into the rows of a 32-bit image, and lists the
 * live canvases so that a device context can be traced back to its canvas. Boxes and frames end in
 * FillPixels and dashed lines in DrawDashes; both cut their work to clip_ before touching memory,
 * since Put checks nothing. The line thickness is one value shared by all canvases.
 */
#include "foundation/pictures/PixelCanvas.h"

#include "platform/DeviceContext.h"
#include "platform/MulDiv.h"

#include <QImage>

#include <algorithm>
#include <vector>

namespace {

struct DashPattern
{
    int32_t count;
    bool cells[8];
};

// The first count cells repeat along the line; the cells after them are never read.
constexpr DashPattern kDashPatterns[kDashPatternCount] = {
    {2, {1, 0}},
    {3, {1, 0, 0}},
    {5, {1, 0, 0, 0, 0}},
    {8, {1, 0, 0, 1, 0, 0, 0, 0}},
    {8, {1, 1, 0, 1, 1, 0, 0, 0}},
};

int32_t lineThickness = 1;

std::vector<PixelCanvas *> &LiveCanvases()
{
    // Never destroyed: canvases held by other statics leave it at exit.
    static auto *canvases = new std::vector<PixelCanvas *>;
    return *canvases;
}

// A 0x00BBGGRR colour as a pixel of a 32-bit image (0xFFRRGGBB).
uint32_t ToPixel(uint32_t color)
{
    // Red, 0x000000FF, becomes 0xFFFF0000. With full alpha the pixel reads the same in a
    // premultiplied image.
    return 0xFF000000 | (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}

// The offset must not be negative. With thickness 2 and pattern 1, offsets 0 and 1 are on, 2 to 5
// are off, and 6 is on again, as 6 / 2 % 3 = 0.
bool IsOn(int32_t pattern, int64_t offset)
{
    const DashPattern &p = kDashPatterns[pattern];
    return p.cells[offset / lineThickness % p.count];
}

// start + length without overflow.
int32_t End(int32_t start, int32_t length)
{
    return platform::ClampToInt32(int64_t(start) + length);
}

} // namespace

int32_t UILineThickness()
{
    return lineThickness;
}

void SetUILineThickness(int32_t pixels)
{
    lineThickness = std::max(1, pixels);
}

// Registers the canvas with no image yet. A derived class must call Attach before drawing or
// asking for the size, because image_ and dc_ are null until then.
PixelCanvas::PixelCanvas()
{
    LiveCanvases().push_back(this);
}

PixelCanvas::PixelCanvas(QImage &image, platform::DeviceContext &dc) : PixelCanvas()
{
    Attach(image, dc);
}

PixelCanvas::~PixelCanvas()
{
    // Without this, CanvasDrawingWith would go on to read a destroyed canvas.
    std::erase(LiveCanvases(), this);
}

void PixelCanvas::Attach(QImage &image, platform::DeviceContext &dc)
{
    image_ = &image;
    dc_ = &dc;
    ResetClip();
}

int32_t PixelCanvas::Width() const
{
    return image_->width();
}

int32_t PixelCanvas::Height() const
{
    return image_->height();
}

void PixelCanvas::SetClipRect(const TRect &clip)
{
    clip_ = clip;
    // Fills and dashes index rows by clip_ with no further check against the image, so the clip
    // must never reach outside it.
    IntersectRectInPlace(clip_, {0, 0, Width(), Height()});
}

void PixelCanvas::ResetClip()
{
    clip_ = {0, 0, Width(), Height()};
}

void PixelCanvas::Put(int32_t x, int32_t y, uint32_t pixel)
{
    reinterpret_cast<uint32_t *>(image_->scanLine(y))[x] = pixel;
}

void PixelCanvas::FillPixels(int32_t left, int32_t top, uint32_t color, int32_t bottom,
                             int32_t right)
{
    TRect box{left, top, right, bottom};
    if (!IntersectRectInPlace(box, clip_))
        return;
    const uint32_t pixel = ToPixel(color);
    for (int32_t y = box.top; y < box.bottom; ++y) {
        auto *row = reinterpret_cast<uint32_t *>(image_->scanLine(y));
        std::fill(row + box.left, row + box.right, pixel);
    }
}

void PixelCanvas::FillBox(int32_t left, int32_t top, uint32_t color, int32_t height, int32_t width)
{
    // A huge height or width stops at the int32_t limit instead of wrapping to a negative edge,
    // and the clip then cuts it.
    FillPixels(left, top, color, End(top, height), End(left, width));
}

void PixelCanvas::FillRect(const TRect &rect, uint32_t color)
{
    FillPixels(rect.left, rect.top, color, rect.bottom, rect.right);
}

void PixelCanvas::FramePixels(int32_t left, int32_t top, uint32_t color, int32_t bottom,
                              int32_t right)
{
    // An empty box has to leave here: with left and right both 5, the left edge below would still
    // paint column 5. The edges overlap at the corners, which does no harm with opaque fills.
    if (right <= left || bottom <= top)
        return;
    FillPixels(left, top, color, top + 1, right);
    FillPixels(left, bottom - 1, color, bottom, right);
    FillPixels(left, top, color, bottom, left + 1);
    FillPixels(right - 1, top, color, bottom, right);
}

void PixelCanvas::FrameBox(int32_t left, int32_t top, uint32_t color, int32_t height, int32_t width)
{
    FramePixels(left, top, color, End(top, height), End(left, width));
}

void PixelCanvas::FrameRect(const TRect &rect, uint32_t color)
{
    FramePixels(rect.left, rect.top, color, rect.bottom, rect.right);
}

void PixelCanvas::FrameRectThick(const TRect &rect, uint32_t color)
{
    TRect frame = rect;
    // Once a small rectangle is used up by the shrinking, FramePixels returns without drawing.
    for (int32_t i = 0; i < lineThickness; ++i) {
        FrameRect(frame, color);
        InflateRectBy(frame, -1);
    }
}

void PixelCanvas::SetPixel(int32_t x, int32_t y, uint32_t color)
{
    if (x >= 0 && y >= 0 && x < Width() && y < Height())
        Put(x, y, ToPixel(color));
}

void PixelCanvas::DrawDashedHLine(int32_t x1, int32_t x2, int32_t pattern, uint32_t color,
                                  int32_t y)
{
    DrawDashes(x1, x2, y, pattern, color, true);
}

void PixelCanvas::DrawDashedVLine(int32_t x, int32_t y1, int32_t y2, int32_t pattern,
                                  uint32_t color)
{
    DrawDashes(y1, y2, x, pattern, color, false);
}

// One loop serves both directions: "along" is x for a horizontal line and y for a vertical one,
// and "across" is the other axis, in which the line is lineThickness pixels thick.
void PixelCanvas::DrawDashes(int32_t first, int32_t last, int32_t across, int32_t pattern,
                             uint32_t color, bool horizontal)
{
    // Along the line and across it, as the clip rectangle bounds them.
    const int32_t alongStart = horizontal ? clip_.left : clip_.top;
    const int32_t alongEnd = horizontal ? clip_.right : clip_.bottom;
    const int32_t acrossStart = horizontal ? clip_.top : clip_.left;
    const int32_t acrossEnd = horizontal ? clip_.bottom : clip_.right;
    // last is inclusive while the clip's end is exclusive, hence the - 1.
    last = std::min(last, alongEnd - 1);
    if (pattern < 0 || pattern >= kDashPatternCount || first >= alongEnd || last < alongStart)
        return;
    const uint32_t pixel = ToPixel(color);
    const int32_t acrossLast = std::min(acrossEnd, End(across, lineThickness));
    for (int32_t a = std::max(across, acrossStart); a < acrossLast; ++a) {
        for (int32_t i = std::max(first, alongStart); i <= last; ++i) {
            // The phase counts from first, not from the clipped start, so the dashes stay in place
            // when the clip cuts off the beginning. The subtraction is done in 64 bits because
            // first may be far below zero.
            if (IsOn(pattern, int64_t(i) - first))
                horizontal ? Put(i, a, pixel) : Put(a, i, pixel);
        }
    }
}

PixelCanvas *CanvasDrawingWith(const platform::DeviceContext &dc)
{
    // Contexts are compared by address; if two canvases share one, the canvas registered earlier
    // is returned.
    for (PixelCanvas *canvas : LiveCanvases())
        if (&canvas->DC() == &dc)
            return canvas;
    return nullptr;
}
