#pragma once
// The drawing state a metafile's records work on, shared by the EMF and WMF players: the
// object table, the selected pen, brush and font, colours and modes, the mapping from
// the picture's logical units to the target, the path being built and the clip, with
// SaveDC and RestoreDC. Records hand it logical coordinates; it draws through the
// DeviceContext. A record that breaks a rule (an object index outside the table) marks
// the canvas failed and the player stops: the metafile is not a picture.
#include "foundation/pictures/MetafileObjects.h"
#include "platform/DeviceContext.h"

#include <QPainterPath>
#include <QTransform>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace metafile {

// Text alignment flags.
constexpr uint32_t kAlignUpdateCp = 0x01;
constexpr uint32_t kAlignRight = 0x02;
constexpr uint32_t kAlignCenter = 0x06;
constexpr uint32_t kAlignBottom = 0x08;
constexpr uint32_t kAlignBaseline = 0x18;

enum class MapMode : uint8_t
{
    Text = 1,
    LoMetric,
    HiMetric,
    LoEnglish,
    HiEnglish,
    Twips,
    Isotropic,
    Anisotropic,
};

enum class ClipMode : uint8_t
{
    And = 1,
    Or,
    Xor,
    Diff,
    Copy,
};

enum class ArcKind : uint8_t
{
    Arc,
    Chord,
    Pie,
    ArcTo,
};

struct CanvasState
{
    LogPen pen;
    LogBrush brush;
    LogFont font;
    ColorRef textColor = 0;
    ColorRef backColor = 0xFFFFFF;
    bool opaque = true;
    platform::DrawMode drawMode = platform::DrawMode::Copy;
    bool winding = false;
    uint32_t textAlign = 0;
    bool clockwise = false;
    MapMode mapMode = MapMode::Text;
    QPointF windowOrg, windowExt{1, 1}, viewportOrg, viewportExt{1, 1};
    QTransform world;
    QPointF position;
    std::optional<QPainterPath> clip; // in target pixels
};

class MetafileCanvas
{
public:
    // deviceToTarget maps the picture's device units to the target's pixels; pixelsPerMm is
    // the device's resolution, which the metric and English mapping modes use.
    MetafileCanvas(platform::DeviceContext &dc, const QTransform &deviceToTarget,
                   QPointF pixelsPerMm, size_t objectSlots);
    ~MetafileCanvas();
    MetafileCanvas(const MetafileCanvas &) = delete;
    MetafileCanvas &operator=(const MetafileCanvas &) = delete;

    bool Failed() const { return failed_; }
    void Fail() { failed_ = true; }
    CanvasState &State() { return state_; }

    // Objects: EMF records name the slot; WMF records take the lowest free one.
    void CreateObject(uint32_t index, GdiObject object);
    void CreateObjectInFreeSlot(GdiObject object);
    void SelectObject(uint32_t index);
    void DeleteObject(uint32_t index);
    // The brush of a table or stock index, nullopt for another object.
    std::optional<LogBrush> BrushAt(uint32_t index);

    void SaveDC();
    void RestoreDC(int32_t which);

    void SetMapMode(uint32_t mode);
    void SetWindowExt(QPointF ext);
    void SetViewportExt(QPointF ext);
    void ScaleExtents(bool window, double xNum, double xDenom, double yNum, double yDenom);
    // Logical units to target pixels.
    QTransform Transform() const;

    void MoveTo(QPointF p);
    void LineTo(QPointF p);
    // Lines through the points; "to" forms start at the current position and move it.
    void Polyline(const QPolygonF &points, bool to);
    void Polygon(const QPolygonF &points);
    void PolyPolygon(const std::vector<QPolygonF> &polygons);
    void PolyBezier(const QPolygonF &points, bool to);
    void Rectangle(const QRectF &box);
    void RoundRect(const QRectF &box, QSizeF corner);
    void Ellipse(const QRectF &box);
    void Arc(ArcKind kind, const QRectF &box, QPointF start, QPointF end);
    void AngleArc(QPointF center, double radius, double startDegrees, double sweepDegrees);
    void SetPixel(QPointF p, ColorRef color);

    void BeginPath();
    void EndPath();
    void AbortPath();
    void CloseFigure();
    void DrawPath(bool stroke, bool fill);
    void SelectClipPath(ClipMode mode);

    void IntersectClipRect(const QRectF &box);
    void ExcludeClipRect(const QRectF &box);
    // Rectangles in device units; none with Copy takes the clip away.
    void SelectClipRects(const std::vector<QRectF> &rects, ClipMode mode);
    void FillRects(const std::vector<QRectF> &rects, const LogBrush &brush);

    // Text at a reference point, placed by the text alignment; advances in logical units
    // (one per UTF-16 unit, empty for the font's own).
    void Text(QPointF reference, std::u16string_view text, const std::vector<double> &advances,
              uint32_t options, const std::optional<QRectF> &box);

    // A block of the image into a logical rectangle (negative sides mirror it).
    void Blit(const QRectF &target, const QImage &image, QRect source, uint32_t rop);
    // Raster operations without a source: the brush, black, white or the inverse.
    void PatternBlit(const QRectF &target, uint32_t rop);

private:
    void Prepare();
    void ApplyClip();
    void Combine(const QPainterPath &path, ClipMode mode);
    // Outside a path: drawn; inside: added to the path.
    void Shape(const QPainterPath &shape, bool fill);
    void Select(const GdiObject &object);
    // The object of a table or stock index; nullptr (and failed) outside the table.
    const GdiObject *ObjectAt(uint32_t index);
    const platform::FontHandle *Font(int32_t pixelHeight, int32_t pixelWidth);

    platform::DeviceContext &dc_;
    QTransform deviceToTarget_;
    QPointF pixelsPerMm_;
    std::vector<GdiObject> objects_;
    GdiObject stock_;
    CanvasState state_;
    std::vector<CanvasState> saved_;
    std::optional<QPainterPath> path_; // open or closed path, logical units
    bool pathOpen_ = false;
    std::map<std::tuple<std::u16string, int32_t, int32_t, int32_t, int32_t>,
             std::unique_ptr<platform::FontHandle>>
        fonts_;
    bool failed_ = false;
};

// Raster operations the players tell apart.
constexpr uint32_t kRopSrcCopy = 0x00CC0020;
constexpr uint32_t kRopSrcPaint = 0x00EE0086;
constexpr uint32_t kRopSrcAnd = 0x008800C6;
constexpr uint32_t kRopSrcInvert = 0x00660046;
constexpr uint32_t kRopNotSrcCopy = 0x00330008;
constexpr uint32_t kRopPatCopy = 0x00F00021;
constexpr uint32_t kRopBlackness = 0x00000042;
constexpr uint32_t kRopWhiteness = 0x00FF0062;
constexpr uint32_t kRopDstInvert = 0x00550009;

} // namespace metafile
