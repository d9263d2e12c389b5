#pragma once
// A drawing surface with the state the painting code sets on it: pen, brush, text colour
// and background, the selected font, the current position and the clip. Draws through
// QPainter on a QImage (the program's 32-bit off-screen bitmap), a widget or a printer,
// with the pixel rules of the system's own drawing: no antialiasing, right and bottom
// edges excluded, lines without their last pixel. Colours are 0x00BBGGRR values.
// Raster operations (XOR, invert) work on images of Format_RGB32 and
// Format_ARGB32_Premultiplied; other devices ignore them.
#include "platform/PixelGeometry.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

class QImage;
class QPainterPath;
class QPaintDevice;
class QRect;
class QRectF;
class QTransform;

namespace platform {

class FontHandle;
class Region;

using ColorRef = uint32_t;

enum class PenStyle : uint8_t
{
    Solid,
    Dash,
    Dot,
    DashDot,
    DashDotDot,
    Alternate, // every other pixel
    Null,
};

struct Pen
{
    PenStyle style = PenStyle::Solid;
    int32_t width = 1;
    ColorRef color = 0;
    // On and off lengths in pixels, starting with on; replaces the style's own pattern.
    std::vector<int32_t> dashes;
};

enum class BackgroundMode : uint8_t
{
    Transparent,
    Opaque, // text cells and the gaps of dashed lines get the background colour
};

// How pens and brushes combine with the pixels below (lines, polygons, rectangles and
// ellipses; fills of rectangles and regions always copy).
enum class DrawMode : uint8_t
{
    Copy,
    Xor,    // pixel = colour XOR pixel: drawing twice restores the pixels
    Invert, // pixel = NOT pixel, whatever the colour
};

enum class BlitMode : uint8_t
{
    Copy,
    Xor, // the source inverting the destination, removed again by a second blit
    And, // images only, like the other raster operations
    Or,
};

enum class PenCap : uint8_t
{
    Round,
    Square,
    Flat,
};

enum class PenJoin : uint8_t
{
    Round,
    Bevel,
    Miter,
};

// A pen of a picture drawn in its own units (see SetTransform): width 0 is one pixel
// wide at any scale.
struct PicturePen
{
    PenStyle style = PenStyle::Solid;
    double width = 0;
    ColorRef color = 0;
    PenCap cap = PenCap::Round;
    PenJoin join = PenJoin::Round;
    double miterLimit = 10;
};

// The hatch patterns of a hatched brush.
enum class HatchStyle : uint8_t
{
    Horizontal,
    Vertical,
    ForwardDiagonal,
    BackwardDiagonal,
    Cross,
    DiagonalCross,
};

// ExtTextOut options.
constexpr uint32_t kTextOpaque = 0x02;  // fill the given rectangle with the background
constexpr uint32_t kTextClipped = 0x04; // clip the text to the given rectangle

class DeviceContext
{
public:
    explicit DeviceContext(QImage &image);
    explicit DeviceContext(QPaintDevice &device);
    ~DeviceContext();
    DeviceContext(const DeviceContext &) = delete;
    DeviceContext &operator=(const DeviceContext &) = delete;

    QPaintDevice &Device() const;
    // The image drawn on, nullptr for another device. Its pixels may be written directly
    // between drawing calls.
    QImage *Image() const;

    void SetPen(const Pen &pen);
    void SetBrush(ColorRef color);
    void SetNullBrush();
    void SetDrawMode(DrawMode mode);
    void SetTextColor(ColorRef color);
    void SetBackgroundColor(ColorRef color);
    void SetBackgroundMode(BackgroundMode mode);
    // The font text is drawn with; nullptr draws no text. The font must outlive its use.
    void SelectFont(const FontHandle *font);
    const FontHandle *SelectedFont() const;

    void MoveTo(int32_t x, int32_t y);
    PixelPoint CurrentPosition() const;
    // A line from the current position, which moves to (x, y).
    void LineTo(int32_t x, int32_t y);
    void Polyline(std::span<const PixelPoint> points);
    // Outlined with the pen and filled with the brush (even-odd rule).
    void Polygon(std::span<const PixelPoint> points);
    // The pen's outline lies inside the rectangle; the brush fills what it encloses.
    void Rectangle(const PixelRect &rect);
    void Ellipse(const PixelRect &rect);

    void FillRect(const PixelRect &rect, ColorRef color);
    // A one-pixel frame along the inside of the rectangle.
    void FrameRect(const PixelRect &rect, ColorRef color);
    void InvertRect(const PixelRect &rect);
    void FillRegion(const Region &region, ColorRef color);
    // A border width pixels wide and height pixels high along the inside of the region.
    void FrameRegion(const Region &region, ColorRef color, int32_t width, int32_t height);
    void InvertRegion(const Region &region);

    // Text in the selected font and the text colour, the top of its character cell at y.
    // Character i is placed advances[i] pixels after character i-1 (one advance per UTF-16
    // unit: a surrogate pair is one glyph placed by both its advances); without advances
    // the font's own are used. rect is used with kTextOpaque and kTextClipped.
    void ExtTextOut(int32_t x, int32_t y, uint32_t options, const PixelRect *rect,
                    std::u16string_view text, std::span<const int32_t> advances = {});
    void TextOut(int32_t x, int32_t y, std::u16string_view text);

    // Drawing is limited to the clip; none at first.
    void SetClipRect(const PixelRect &rect);
    void SetClipRegion(const Region &region);
    void RemoveClip();
    // The clip in force; false (and region untouched) when drawing is not clipped.
    bool GetClipRegion(Region &region) const;

    // Copies a width × height block of the source from (sourceX, sourceY) to (x, y).
    void BitBlt(int32_t x, int32_t y, int32_t width, int32_t height, const QImage &source,
                int32_t sourceX, int32_t sourceY, BlitMode mode);

    // Pictures drawn in their own units (metafiles): paths and stretched blocks are mapped
    // to pixels by the transform; text, clips and the calls above stay in pixels.
    void SetTransform(const QTransform &transform);
    void SetPicturePen(const PicturePen &pen);
    void SetHatchBrush(ColorRef color, HatchStyle hatch);
    void SetPatternBrush(const QImage &pattern);
    // Outlined with the pen and filled with the brush by the path's own fill rule.
    void DrawPath(const QPainterPath &path);
    void FillPath(const QPainterPath &path);
    // Copies the source block into the target rectangle, stretched.
    void StretchBlt(const QRectF &target, const QImage &source, const QRect &sourceRect,
                    BlitMode mode);
    // Narrows the clip to a path in pixels.
    void IntersectClipPath(const QPainterPath &path);
    // Keeps and brings back pen, brush, colours, modes, font, clip and transform.
    void SaveState();
    void RestoreState();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace platform
