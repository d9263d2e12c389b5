/*
 * Draws lines, shapes, text and images on a Qt paint device through one QPainter that stays open
 * as long as the context. Pens, brushes, clip and background live in the painter, while position,
 * draw mode, text colour, font, picture transform and text angle live beside it in Impl; SaveState
 * and RestoreState must keep both halves in step. Pens and brushes are translated when set, but
 * the draw mode and the transform are put on the painter only around a single drawing. Pixel calls
 * such as LineTo therefore never see the transform, and text ignores the draw mode.
 */
#include "platform/DeviceContext.h"

#include "platform/Region.h"
#include "platform/fonts/FontHandle.h"

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>

namespace platform {

namespace {

// Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
QColor ToQColor(ColorRef color)
{
    return QColor(int(color & 0xFF), int(color >> 8 & 0xFF), int(color >> 16 & 0xFF));
}

QRect ToQRect(const PixelRect &r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// The outline rectangle that QPainter draws inside r with a one-pixel pen.
QRect OutlineRect(const PixelRect &r)
{
    // The pen covers one pixel more than the rectangle's size each way, so a rect 10 wide is
    // passed as 9 to fill exactly 10 columns.
    return QRect(r.left, r.top, r.Width() - 1, r.Height() - 1);
}

std::vector<int32_t> StylePattern(PenStyle style)
{
    switch (style) {
    case PenStyle::Dash:
        return {18, 6};
    case PenStyle::Dot:
        return {3, 3};
    case PenStyle::DashDot:
        return {9, 6, 3, 6};
    case PenStyle::DashDotDot:
        return {9, 3, 3, 3, 3, 3};
    case PenStyle::Alternate:
        return {1, 1};
    default:
        return {};
    }
}

QPen ToQPen(const Pen &p)
{
    if (p.style == PenStyle::Null)
        return QPen(Qt::NoPen);
    const int width = std::max(1, p.width);
    QPen pen(ToQColor(p.color), width);
    // A thin line leaves out its last pixel, as the system's lines do.
    pen.setCapStyle(width == 1 ? Qt::FlatCap : Qt::RoundCap);
    pen.setJoinStyle(width == 1 ? Qt::MiterJoin : Qt::RoundJoin);
    std::vector<int32_t> dashes = p.dashes.empty() ? StylePattern(p.style) : p.dashes;
    if (dashes.size() % 2 == 1) // an odd pattern repeats with on and off swapped
        dashes.insert(dashes.end(), dashes.begin(), dashes.end());
    if (!dashes.empty()) {
        QList<qreal> pattern;
        // Qt counts dash lengths in pen widths, so the dash 18, 6 with a pen 3 wide becomes 6, 2
        // and keeps its pixel length. Lengths below 1 are raised to 1.
        for (int32_t length : dashes)
            pattern.append(qreal(std::max(1, length)) / width); // in pen widths
        pen.setDashPattern(pattern);
    }
    return pen;
}

Qt::PenCapStyle ToQCap(PenCap cap)
{
    switch (cap) {
    case PenCap::Square:
        return Qt::SquareCap;
    case PenCap::Flat:
        return Qt::FlatCap;
    default:
        return Qt::RoundCap;
    }
}

Qt::PenJoinStyle ToQJoin(PenJoin join)
{
    switch (join) {
    case PenJoin::Bevel:
        return Qt::BevelJoin;
    case PenJoin::Miter:
        return Qt::MiterJoin;
    default:
        return Qt::RoundJoin;
    }
}

QPen ToQPicturePen(const PicturePen &p)
{
    if (p.style == PenStyle::Null)
        return QPen(Qt::NoPen);
    QPen pen(ToQColor(p.color), p.width);
    // A width of zero or less gives a cosmetic pen, which stays one pixel thin under whatever
    // transform is set; a wider pen scales with the picture.
    pen.setCosmetic(p.width <= 0);
    pen.setCapStyle(pen.isCosmetic() ? Qt::FlatCap : ToQCap(p.cap));
    pen.setJoinStyle(ToQJoin(p.join));
    pen.setMiterLimit(p.miterLimit);
    std::vector<int32_t> dashes = StylePattern(p.style);
    if (!dashes.empty()) {
        QList<qreal> pattern;
        // A third of 18, 6 is 6, 2 pen widths, so the dashes of a wide pen grow with it; a
        // cosmetic pen takes the lengths as pixels.
        for (int32_t length : dashes) // in pen widths, as a thin pen draws them
            pattern.append(pen.isCosmetic() ? length : qreal(length) / 3);
        pen.setDashPattern(pattern);
    }
    return pen;
}

Qt::BrushStyle ToQHatch(HatchStyle hatch)
{
    switch (hatch) {
    case HatchStyle::Vertical:
        return Qt::VerPattern;
    case HatchStyle::ForwardDiagonal:
        return Qt::FDiagPattern;
    case HatchStyle::BackwardDiagonal:
        return Qt::BDiagPattern;
    case HatchStyle::Cross:
        return Qt::CrossPattern;
    case HatchStyle::DiagonalCross:
        return Qt::DiagCrossPattern;
    default:
        return Qt::HorPattern;
    }
}

QPainter::CompositionMode ToBlitComposition(BlitMode mode)
{
    switch (mode) {
    case BlitMode::Xor:
        return QPainter::RasterOp_SourceXorDestination;
    case BlitMode::And:
        return QPainter::RasterOp_SourceAndDestination;
    case BlitMode::Or:
        return QPainter::RasterOp_SourceOrDestination;
    default:
        return QPainter::CompositionMode_Source;
    }
}

QPainter::CompositionMode ToComposition(DrawMode mode)
{
    switch (mode) {
    case DrawMode::Xor:
        return QPainter::RasterOp_SourceXorDestination;
    case DrawMode::Invert:
        return QPainter::RasterOp_NotDestination;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

// One code point of UTF-16 text and the units it takes.
struct CodeUnit
{
    char32_t code;
    size_t units;
};

// Joins a surrogate pair into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600,
// two units. A surrogate without its partner comes back as it is with one unit, so a caller that
// steps by units always moves on.
CodeUnit DecodeAt(std::u16string_view text, size_t i)
{
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF)
        return {0x10000 + (char32_t(c - 0xD800) << 10) + (text[i + 1] - 0xDC00), 2};
    return {c, 1};
}

} // namespace

// Everything that must survive between calls. The painter starts on the target at construction and
// holds it until the context is destroyed, so the target must outlive the context.
struct DeviceContext::Impl
{
    explicit Impl(QPaintDevice &target, QImage *targetImage)
        : device(target), image(targetImage), painter(&target)
    {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
        painter.setBrush(Qt::white);
        painter.setBackground(Qt::white);
        painter.setBackgroundMode(Qt::OpaqueMode);
    }

    // Runs a pen or brush drawing under the draw mode.
    template <typename Draw> void Shape(Draw draw)
    {
        painter.setCompositionMode(ToComposition(drawMode));
        draw();
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    void FillWithMode(const QRect &rect, QPainter::CompositionMode mode)
    {
        painter.setCompositionMode(mode);
        painter.fillRect(rect, Qt::black);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    void DrawText(int32_t x, int32_t y, std::u16string_view text,
                  std::span<const int32_t> advances);
    void DrawLine(double x, int32_t top, int32_t thickness, double width);

    // Runs a drawing in the picture units of the transform.
    template <typename Draw> void Transformed(Draw draw)
    {
        painter.setWorldTransform(transform);
        draw();
        painter.resetTransform();
    }

    // What SaveState keeps besides the painter's own state.
    struct Kept
    {
        PixelPoint position;
        DrawMode drawMode;
        QColor textColor;
        bool opaque;
        const FontHandle *font;
        QTransform transform;
        double textAngle;
    };

    QPaintDevice &device;
    QImage *image;
    QPainter painter;
    PixelPoint position;
    DrawMode drawMode = DrawMode::Copy;
    QColor textColor = Qt::black;
    bool opaque = true;
    const FontHandle *font = nullptr;
    QTransform transform;
    double textAngle = 0;
    std::vector<Kept> kept;
};

// Lays out the whole text first, collecting glyphs per font, then fills the background, draws the
// runs and adds the underline and strike-out bars. x, y is the top left of the text cell, and the
// font must be set, which ExtTextOut checks.
void DeviceContext::Impl::DrawText(int32_t x, int32_t y, std::u16string_view text,
                                   std::span<const int32_t> advances)
{
    const double stretch = font->HorizontalScale();
    // One glyph run for each font that draws some of the characters: the selected font
    // and the fonts it falls back to for characters it lacks.
    struct FontRun
    {
        const FontHandle *font;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    std::vector<FontRun> runs;
    const auto runOf = [&runs](const FontHandle &drawing) -> FontRun & {
        // Fonts are told apart by address. The reference returned points into runs and holds only
        // until the next new font is added, so the loop fetches it anew for each character.
        for (FontRun &run : runs) {
            if (run.font == &drawing)
                return run;
        }
        return runs.emplace_back(FontRun{&drawing, {}, {}});
    };
    double pen = 0;
    for (size_t i = 0; i < text.size();) {
        const auto [code, units] = DecodeAt(text, i);
        const FontHandle &drawing = font->FontFor(code);
        FontRun &run = runOf(drawing);
        run.glyphs.append(drawing.GlyphIndex(code));
        // The painter is later scaled by stretch, so the position is divided by it first: with pen
        // 30 and stretch 1.5 the glyph is placed at 20 and lands at 30.
        run.positions.append(QPointF(pen / stretch, 0));
        // Advances are given per UTF-16 unit, so a surrogate pair adds up both of its entries.
        // Where the list is too short, the first unit takes the selected font's own advance and
        // the second adds nothing.
        for (size_t u = i; u < i + units; ++u)
            pen += u < advances.size() ? advances[u] : (u == i ? font->Advance(code) : 0);
        i += units;
    }
    const TextMetrics &metrics = font->Metrics();
    if (opaque)
        painter.fillRect(QRectF(x, y, pen, metrics.height), painter.background());
    const int32_t baseline = y + metrics.ascent;
    painter.save();
    // Glyph runs drawn in opaque background mode come out blank on the raster engine;
    // the cell was filled above, so the glyphs go on transparently.
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setRenderHint(QPainter::TextAntialiasing,
                          font->Description().quality != FontQuality::NonAntialiased);
    painter.setPen(textColor);
    painter.translate(x, baseline);
    painter.scale(stretch, 1);
    for (const FontRun &fontRun : runs) {
        QGlyphRun run;
        run.setRawFont(fontRun.font->RawFont());
        run.setGlyphIndexes(fontRun.glyphs);
        run.setPositions(fontRun.positions);
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    // The scale must be gone before the bars are drawn: pen already is the final width, and
    // scaling would stretch it twice.
    painter.restore();
    const OutlineMetrics &outline = font->Outline();
    // Positions count upward from the baseline while y grows downward: baseline 112 and position
    // -2 put the bar at 114.
    if (metrics.underlined)
        DrawLine(x, baseline - outline.underlinePosition, outline.underlineThickness, pen);
    if (metrics.struckOut)
        DrawLine(x, baseline - outline.strikeoutPosition, outline.strikeoutSize, pen);
}

void DeviceContext::Impl::DrawLine(double x, int32_t top, int32_t thickness, double width)
{
    painter.fillRect(QRectF(x, top, width, std::max(1, thickness)), textColor);
}

DeviceContext::DeviceContext(QImage &image) : d_(std::make_unique<Impl>(image, &image)) {}
// Image() is null for a context made this way, even if the device happens to be an image.
DeviceContext::DeviceContext(QPaintDevice &device) : d_(std::make_unique<Impl>(device, nullptr)) {}
DeviceContext::~DeviceContext() = default;

QPaintDevice &DeviceContext::Device() const
{
    return d_->device;
}
QImage *DeviceContext::Image() const
{
    return d_->image;
}

void DeviceContext::SetPen(const Pen &pen)
{
    d_->painter.setPen(ToQPen(pen));
}
void DeviceContext::SetBrush(ColorRef color)
{
    d_->painter.setBrush(ToQColor(color));
}
void DeviceContext::SetNullBrush()
{
    d_->painter.setBrush(Qt::NoBrush);
}
void DeviceContext::SetDrawMode(DrawMode mode)
{
    d_->drawMode = mode;
}
void DeviceContext::SetTextColor(ColorRef color)
{
    d_->textColor = ToQColor(color);
}
void DeviceContext::SetBackgroundColor(ColorRef color)
{
    d_->painter.setBackground(ToQColor(color));
}

void DeviceContext::SetBackgroundMode(BackgroundMode mode)
{
    // Kept twice: the painter uses it for gaps in dashed lines and hatches, while DrawText reads
    // opaque to fill the text cell itself.
    d_->opaque = mode == BackgroundMode::Opaque;
    d_->painter.setBackgroundMode(d_->opaque ? Qt::OpaqueMode : Qt::TransparentMode);
}

void DeviceContext::SelectFont(const FontHandle *font)
{
    d_->font = font;
}
const FontHandle *DeviceContext::SelectedFont() const
{
    return d_->font;
}

void DeviceContext::MoveTo(int32_t x, int32_t y)
{
    d_->position = {x, y};
}
PixelPoint DeviceContext::CurrentPosition() const
{
    return d_->position;
}

void DeviceContext::LineTo(int32_t x, int32_t y)
{
    const QPoint from(d_->position.x, d_->position.y);
    d_->Shape([&] { d_->painter.drawLine(from, QPoint(x, y)); });
    d_->position = {x, y};
}

void DeviceContext::Polyline(std::span<const PixelPoint> points)
{
    QPolygon polygon;
    for (const auto &p : points)
        polygon.append(QPoint(p.x, p.y));
    d_->Shape([&] { d_->painter.drawPolyline(polygon); });
}

void DeviceContext::Polygon(std::span<const PixelPoint> points)
{
    QPolygon polygon;
    for (const auto &p : points)
        polygon.append(QPoint(p.x, p.y));
    d_->Shape([&] { d_->painter.drawPolygon(polygon, Qt::OddEvenFill); });
}

void DeviceContext::Rectangle(const PixelRect &rect)
{
    // One pixel wide or high would leave OutlineRect with a size of 0, so nothing is drawn.
    if (rect.Width() > 1 && rect.Height() > 1)
        d_->Shape([&] { d_->painter.drawRect(OutlineRect(rect)); });
}

void DeviceContext::Ellipse(const PixelRect &rect)
{
    if (rect.Width() > 1 && rect.Height() > 1)
        d_->Shape([&] { d_->painter.drawEllipse(OutlineRect(rect)); });
}

void DeviceContext::FillRect(const PixelRect &rect, ColorRef color)
{
    if (!rect.IsEmpty())
        d_->painter.fillRect(ToQRect(rect), ToQColor(color));
}

void DeviceContext::FrameRect(const PixelRect &rect, ColorRef color)
{
    FrameRegion(Region(rect), color, 1, 1);
}

void DeviceContext::InvertRect(const PixelRect &rect)
{
    if (!rect.IsEmpty())
        d_->FillWithMode(ToQRect(rect), QPainter::RasterOp_NotDestination);
}

void DeviceContext::FillRegion(const Region &region, ColorRef color)
{
    for (const QRect &r : region.ToQRegion())
        d_->painter.fillRect(r, ToQColor(color));
}

void DeviceContext::FrameRegion(const Region &region, ColorRef color, int32_t width, int32_t height)
{
    const QRegion &outer = region.ToQRegion();
    // A pixel stays inner if the region also holds the pixels width to its left and right and
    // height above and below. A 10 by 10 square with 1, 1 leaves the 8 by 8 middle, and the
    // difference is a ring one pixel thick. A region 2 pixels wide leaves no inner part and is
    // painted whole.
    QRegion inner = outer;
    for (const QPoint shift :
         {QPoint(width, 0), QPoint(-width, 0), QPoint(0, height), QPoint(0, -height)})
        inner &= outer.translated(shift);
    for (const QRect &r : outer.subtracted(inner))
        d_->painter.fillRect(r, ToQColor(color));
}

void DeviceContext::InvertRegion(const Region &region)
{
    for (const QRect &r : region.ToQRegion())
        d_->FillWithMode(r, QPainter::RasterOp_NotDestination);
}

void DeviceContext::ExtTextOut(int32_t x, int32_t y, uint32_t options, const PixelRect *rect,
                               std::u16string_view text, std::span<const int32_t> advances)
{
    // Done before the check for font and text, so an empty text with kTextOpaque still fills the
    // rectangle. It comes before the rotation below and is not turned by the text angle.
    if (rect && (options & kTextOpaque) && !rect->IsEmpty())
        d_->painter.fillRect(ToQRect(*rect), d_->painter.background());
    if (!d_->font || text.empty())
        return;
    const bool clipped = rect && (options & kTextClipped);
    d_->painter.save();
    // Set before the rotation, so the clip stays upright while the text turns; it can only narrow
    // the clip already in force.
    if (clipped)
        d_->painter.setClipRect(ToQRect(*rect), Qt::IntersectClip);
    // Turns about (x, y): the point is moved to the origin, rotated and moved back. QPainter turns
    // clockwise for positive angles, so the minus sign makes textAngle count counterclockwise.
    if (d_->textAngle != 0) {
        d_->painter.translate(x, y);
        d_->painter.rotate(-d_->textAngle);
        d_->painter.translate(-x, -y);
    }
    d_->DrawText(x, y, text, advances);
    d_->painter.restore();
}

void DeviceContext::SetTextAngle(double degrees)
{
    d_->textAngle = degrees;
}

void DeviceContext::TextOut(int32_t x, int32_t y, std::u16string_view text)
{
    ExtTextOut(x, y, 0, nullptr, text);
}

void DeviceContext::SetClipRect(const PixelRect &rect)
{
    d_->painter.setClipRect(ToQRect(rect), Qt::ReplaceClip);
}

void DeviceContext::SetClipRegion(const Region &region)
{
    d_->painter.setClipRegion(region.ToQRegion(), Qt::ReplaceClip);
}

void DeviceContext::RemoveClip()
{
    d_->painter.setClipping(false);
}

bool DeviceContext::GetClipRegion(Region &region) const
{
    if (!d_->painter.hasClipping())
        return false;
    region = Region();
    // QRect's right and bottom name the last pixel inside, PixelRect's the first one outside: a
    // rect from 10 with width 5 has right 14 and is passed as 15.
    for (const QRect &rect : d_->painter.clipRegion())
        region.Unite(
            Region(PixelRect{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1}));
    return true;
}

void DeviceContext::BitBlt(int32_t x, int32_t y, int32_t width, int32_t height,
                           const QImage &source, int32_t sourceX, int32_t sourceY, BlitMode mode)
{
    if (width <= 0 || height <= 0)
        return;
    d_->painter.setCompositionMode(mode == BlitMode::Xor ? QPainter::RasterOp_SourceXorDestination
                                                         : QPainter::CompositionMode_Source);
    d_->painter.drawImage(QPoint(x, y), source, QRect(sourceX, sourceY, width, height));
    d_->painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void DeviceContext::SetTransform(const QTransform &transform)
{
    d_->transform = transform;
}

void DeviceContext::SetPicturePen(const PicturePen &pen)
{
    d_->painter.setPen(ToQPicturePen(pen));
}

void DeviceContext::SetHatchBrush(ColorRef color, HatchStyle hatch)
{
    d_->painter.setBrush(QBrush(ToQColor(color), ToQHatch(hatch)));
}

void DeviceContext::SetPatternBrush(const QImage &pattern)
{
    d_->painter.setBrush(QBrush(pattern));
}

void DeviceContext::DrawPath(const QPainterPath &path)
{
    d_->Shape([&] { d_->Transformed([&] { d_->painter.drawPath(path); }); });
}

void DeviceContext::FillPath(const QPainterPath &path)
{
    // Fills only: fillPath takes the brush and leaves the pen out.
    d_->Shape([&] { d_->Transformed([&] { d_->painter.fillPath(path, d_->painter.brush()); }); });
}

void DeviceContext::StretchBlt(const QRectF &target, const QImage &source, const QRect &sourceRect,
                               BlitMode mode)
{
    if (sourceRect.isEmpty() || target.isEmpty())
        return;
    d_->painter.setCompositionMode(ToBlitComposition(mode));
    // The target is in picture units, so the transform may scale or turn the image; sourceRect
    // stays in image pixels.
    d_->Transformed([&] { d_->painter.drawImage(target, source, sourceRect); });
    d_->painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void DeviceContext::IntersectClipPath(const QPainterPath &path)
{
    // Without a clip the path becomes the clip itself. It is read in pixels, as the picture
    // transform is on the painter only while drawing.
    d_->painter.setClipPath(path, d_->painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void DeviceContext::SaveState()
{
    // Each painter save is paired with one entry in kept, so the two stacks have the same depth
    // between calls.
    d_->painter.save();
    d_->kept.push_back({d_->position, d_->drawMode, d_->textColor, d_->opaque, d_->font,
                        d_->transform, d_->textAngle});
}

void DeviceContext::RestoreState()
{
    // More restores than saves are ignored, which also keeps the painter's stack from being popped
    // too often.
    if (d_->kept.empty())
        return;
    d_->painter.restore();
    // k refers into kept, so the entry is removed only after the last field is copied.
    const Impl::Kept &k = d_->kept.back();
    d_->position = k.position;
    d_->drawMode = k.drawMode;
    d_->textColor = k.textColor;
    d_->opaque = k.opaque;
    d_->font = k.font;
    d_->transform = k.transform;
    d_->textAngle = k.textAngle;
    d_->kept.pop_back();
}

} // namespace platform
