/*
 * Turns drawing records in logical units into calls on a DeviceContext. The setters only change
 * state_; most drawing methods build a QPainterPath and give it to Shape, which either adds it to
 * the open path or has Prepare push state_ to the context and draws. A path goes through BeginPath
 * and EndPath before DrawPath or SelectClipPath uses it up. The clip is held in target pixels and
 * put back by ApplyClip over the single context state the constructor saved, so SaveState and
 * RestoreState must stay paired.
 */
#include "foundation/pictures/MetafileCanvas.h"

#include "platform/LengthUnits.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace metafile {

namespace {

constexpr size_t kMaxSavedStates = 1024;
constexpr uint32_t kStockBit = 0x80000000; // EMF object indices of stock objects
constexpr size_t kMaxCachedFonts = 32;
// Bounds the pixel height and width of fonts in both directions, since negative heights occur too.
constexpr int32_t kMaxFontPixels = 2048;
// The widest a font's characters may be stretched, in multiples of its height; beyond
// this the glyph renderer fails on what it is asked to draw.
constexpr int32_t kMaxFontStretch = 8;

// Qt's arcs run from an angle of the ellipse's parameter: the point of the box's
// ellipse on the ray from its centre through p.
double ParameterAngle(const QRectF &box, QPointF p)
{
    const QPointF c = box.center();
    // The lower bound of the radii keeps a box without width or height from causing a division by
    // zero.
    const double rx = std::max(box.width() / 2, 1e-9), ry = std::max(box.height() / 2, 1e-9);
    // Dividing by the radii turns the ellipse into a circle, and y is negated because it grows
    // downwards. In a 200 by 100 box the top right corner gives atan2(1, 1), so 45 degrees, though
    // the ray itself rises by only about 27.
    return std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx) * 180 / std::numbers::pi;
}

// A coordinate in pixels as an integer, whatever a hostile transform made of it.
int32_t ClampPixel(double v)
{
    // 2^30 fits an int32_t and leaves room for the x + 1 and y + 1 of SetPixel.
    constexpr double kFar = 1 << 30;
    // NaN has to be caught first: clamp would pass it through, and converting it to an integer is
    // undefined. Halves round upwards, so 2.5 becomes 3 and -2.5 becomes -2.
    return std::isnan(v) ? 0 : int32_t(std::clamp(std::floor(v + 0.5), -kFar, kFar));
}

QPainterPath RectPath(const QRectF &box)
{
    QPainterPath path;
    path.addRect(box.normalized());
    return path;
}

// Maps the corners instead of taking a bounding box, so a rotated or sheared rectangle keeps its
// true outline in the clip.
QPainterPath MappedPolygon(const QTransform &t, const QRectF &box)
{
    QPainterPath path;
    path.addPolygon(t.map(QPolygonF(box.normalized())));
    path.closeSubpath();
    return path;
}

} // namespace

// The state saved here is the baseline without the picture's clip; ApplyClip returns to it and the
// destructor restores it.
MetafileCanvas::MetafileCanvas(platform::DeviceContext &dc, const QTransform &deviceToTarget,
                               QPointF pixelsPerMm, size_t objectSlots)
    : dc_(dc), deviceToTarget_(deviceToTarget), pixelsPerMm_(pixelsPerMm), objects_(objectSlots)
{
    state_.font = DefaultFont();
    dc_.SaveState();
}

MetafileCanvas::~MetafileCanvas()
{
    // The selected font may belong to fonts_, which is destroyed with the canvas, so the context
    // has to let go of it first.
    dc_.SelectFont(nullptr);
    dc_.RestoreState();
}

void MetafileCanvas::CreateObject(uint32_t index, GdiObject object)
{
    if (index >= objects_.size())
        Fail();
    else
        objects_[index] = std::move(object);
}

// Takes the first empty slot, so deleted slots are used again: with 0 to 2 taken and 1 deleted,
// the next object becomes 1. A full table fails the canvas.
void MetafileCanvas::CreateObjectInFreeSlot(GdiObject object)
{
    const auto free = std::find_if(objects_.begin(), objects_.end(), [](const GdiObject &o) {
        return std::holds_alternative<std::monostate>(o);
    });
    if (free == objects_.end())
        Fail();
    else
        *free = std::move(object);
}

const GdiObject *MetafileCanvas::ObjectAt(uint32_t index)
{
    if (index & kStockBit) {
        // Stock objects have no slot, so the result is kept in stock_; the returned pointer is
        // good only until the next stock lookup overwrites it. An unknown stock number gives a
        // default GdiObject and does not fail the canvas.
        stock_ = StockObject(index & ~kStockBit).value_or(GdiObject{});
        return &stock_;
    }
    if (index >= objects_.size()) {
        Fail();
        return nullptr;
    }
    return &objects_[index];
}

void MetafileCanvas::SelectObject(uint32_t index)
{
    if (const GdiObject *object = ObjectAt(index))
        Select(*object);
}

std::optional<LogBrush> MetafileCanvas::BrushAt(uint32_t index)
{
    const GdiObject *object = ObjectAt(index);
    // An index outside the table also ends in nullopt, but ObjectAt has then marked the canvas
    // failed as well.
    if (const auto *brush = object ? std::get_if<LogBrush>(object) : nullptr)
        return *brush;
    return std::nullopt;
}

// Copies the object into the state, so deleting or replacing its slot later does not change what
// is selected. An object that is no pen, brush or font, such as an empty slot, changes nothing.
void MetafileCanvas::Select(const GdiObject &object)
{
    if (const auto *pen = std::get_if<LogPen>(&object))
        state_.pen = *pen;
    else if (const auto *brush = std::get_if<LogBrush>(&object))
        state_.brush = *brush;
    else if (const auto *font = std::get_if<LogFont>(&object))
        state_.font = *font;
}

void MetafileCanvas::DeleteObject(uint32_t index)
{
    if (index < objects_.size())
        objects_[index] = std::monostate{};
    else if (!(index & kStockBit))
        Fail();
}

void MetafileCanvas::SaveDC()
{
    // Beyond the limit a save is ignored without failing the canvas, which bounds the memory the
    // states can take.
    if (saved_.size() < kMaxSavedStates)
        saved_.push_back(state_);
}

void MetafileCanvas::RestoreDC(int32_t which)
{
    // Negative: that many states back; positive: the state of that number.
    const int64_t count = int64_t(saved_.size());
    // With three states saved, -1 gives 2, the newest, and 1 gives 0, the oldest. 0 gives -1 and
    // is refused below, as is anything out of range. 64 bits keep the sums from overflowing.
    const int64_t keep = which < 0 ? count + which : int64_t(which) - 1;
    if (keep < 0 || keep >= count)
        return;
    state_ = saved_[size_t(keep)];
    // Drops the restored state together with those saved after it, so each can be restored only
    // once.
    saved_.resize(size_t(keep));
    // The clip is the one part of the state that Prepare does not push, so it must be put back
    // here.
    ApplyClip();
}

void MetafileCanvas::SetMapMode(uint32_t mode)
{
    // Other values are ignored, so the cast always yields a named MapMode.
    if (mode >= uint32_t(MapMode::Text) && mode <= uint32_t(MapMode::Anisotropic))
        state_.mapMode = MapMode(mode);
}

void MetafileCanvas::SetWindowExt(QPointF ext)
{
    // Transform divides by the window extent, so a zero on either axis leaves the old extent in
    // place.
    if (ext.x() != 0 && ext.y() != 0)
        state_.windowExt = ext;
}

void MetafileCanvas::SetViewportExt(QPointF ext)
{
    if (ext.x() != 0 && ext.y() != 0)
        state_.viewportExt = ext;
}

void MetafileCanvas::ScaleExtents(bool window, double xNum, double xDenom, double yNum,
                                  double yDenom)
{
    if (xDenom == 0 || yDenom == 0)
        return;
    QPointF &ext = window ? state_.windowExt : state_.viewportExt;
    const QPointF scaled(ext.x() * xNum / xDenom, ext.y() * yNum / yDenom);
    // Both axes change or neither does: a zero result on one of them would make the mapping
    // collapse.
    if (scaled.x() != 0 && scaled.y() != 0)
        ext = scaled;
}

QTransform MetafileCanvas::Transform() const
{
    const CanvasState &s = state_;
    double sx = 1, sy = 1;
    const auto metric = [&](double mmPerUnit) {
        sx = mmPerUnit * pixelsPerMm_.x();
        // The metric and English modes count y upwards while device y grows downwards, hence the
        // minus.
        sy = -mmPerUnit * pixelsPerMm_.y();
    };
    switch (s.mapMode) {
    case MapMode::LoMetric:
        metric(0.1);
        break;
    case MapMode::HiMetric:
        metric(0.01);
        break;
    case MapMode::LoEnglish:
        metric(kMmPerInch / 100);
        break;
    case MapMode::HiEnglish:
        metric(kMmPerInch / 1000);
        break;
    case MapMode::Twips:
        metric(kMmPerInch / kTwipsPerInch);
        break;
    case MapMode::Isotropic:
    case MapMode::Anisotropic:
        sx = s.viewportExt.x() / s.windowExt.x();
        sy = s.viewportExt.y() / s.windowExt.y();
        if (s.mapMode == MapMode::Isotropic) {
            // Both axes take the smaller scale but keep their own signs: scales of 2 and -1 become
            // 1 and -1.
            const double m = std::min(std::abs(sx), std::abs(sy));
            sx = std::copysign(m, sx);
            sy = std::copysign(m, sy);
        }
        break;
    default:
        break;
    }
    // The offset makes the window origin land on the viewport origin: with origins 10 and 5 and a
    // scale of 2 it is 5 - 20 = -15, so x = 10 maps to 20 - 15 = 5.
    const QTransform page(sx, 0, 0, sy, s.viewportOrg.x() - s.windowOrg.x() * sx,
                          s.viewportOrg.y() - s.windowOrg.y() * sy);
    // Qt applies the left factor first: world, then page, then device to target. The order cannot
    // be swapped.
    return s.world * page * deviceToTarget_;
}

// Pushes the whole state before a drawing, so setters need not touch the context and changes left
// there by an earlier drawing do no harm. Whatever a caller wants different for one drawing must
// be set after this call.
void MetafileCanvas::Prepare()
{
    const CanvasState &s = state_;
    dc_.SetTransform(Transform());
    dc_.SetPicturePen(s.pen.pen);
    switch (s.brush.kind) {
    case LogBrush::Kind::Null:
        dc_.SetNullBrush();
        break;
    case LogBrush::Kind::Hatched:
        dc_.SetHatchBrush(s.brush.color, s.brush.hatch);
        break;
    case LogBrush::Kind::Pattern:
        dc_.SetPatternBrush(s.brush.pattern);
        break;
    default:
        dc_.SetBrush(s.brush.color);
    }
    dc_.SetTextColor(s.textColor);
    dc_.SetBackgroundColor(s.backColor);
    dc_.SetBackgroundMode(s.opaque ? platform::BackgroundMode::Opaque
                                   : platform::BackgroundMode::Transparent);
    dc_.SetDrawMode(s.drawMode);
}

void MetafileCanvas::Shape(const QPainterPath &shape, bool fill)
{
    // In an open path only the outline counts; whether it is filled, and by which rule, is settled
    // when the finished path is used.
    if (pathOpen_) {
        path_->addPath(shape);
        return;
    }
    Prepare();
    if (fill) {
        QPainterPath filled = shape;
        filled.setFillRule(state_.winding ? Qt::WindingFill : Qt::OddEvenFill);
        dc_.DrawPath(filled);
    } else {
        // Must follow Prepare, which has just set the selected brush.
        dc_.SetNullBrush();
        dc_.DrawPath(shape);
    }
}

void MetafileCanvas::MoveTo(QPointF p)
{
    state_.position = p;
    if (pathOpen_)
        path_->moveTo(p);
}

void MetafileCanvas::LineTo(QPointF p)
{
    Polyline(QPolygonF{p}, true);
}

void MetafileCanvas::Polyline(const QPolygonF &points, bool to)
{
    if (points.isEmpty())
        return;
    if (pathOpen_) {
        // A "to" form continues the figure already in the path and needs a starting point only
        // when the path is empty; the other form always begins a new figure.
        if (!to || path_->elementCount() == 0)
            path_->moveTo(to ? state_.position : points.front());
        // A "to" form draws to every point from the first on; otherwise point 0 is the start and
        // lines begin with point 1.
        for (qsizetype i = to ? 0 : 1; i < points.size(); ++i)
            path_->lineTo(points[i]);
    } else {
        QPainterPath line(to ? state_.position : points.front());
        for (qsizetype i = to ? 0 : 1; i < points.size(); ++i)
            line.lineTo(points[i]);
        Shape(line, false);
    }
    if (to)
        state_.position = points.back();
}

void MetafileCanvas::Polygon(const QPolygonF &points)
{
    PolyPolygon({points});
}

// All polygons go into one path and are filled together, so the fill rule decides where they
// overlap: under the odd-even rule a polygon inside another leaves a hole.
void MetafileCanvas::PolyPolygon(const std::vector<QPolygonF> &polygons)
{
    QPainterPath shape;
    for (const QPolygonF &polygon : polygons) {
        if (polygon.size() < 2)
            continue;
        shape.addPolygon(polygon);
        shape.closeSubpath();
    }
    Shape(shape, true);
}

void MetafileCanvas::PolyBezier(const QPolygonF &points, bool to)
{
    // Without "to" the first point starts the curve; then three points a segment.
    const qsizetype first = to ? 0 : 1;
    if (points.size() < first + 3)
        return;
    QPainterPath curve(to ? state_.position : points.front());
    // connectPath adds a line from the path's end to the curve's start; starting the curve at that
    // very end leaves the line no length.
    if (pathOpen_ && to && path_->elementCount() > 0)
        curve = QPainterPath(path_->currentPosition());
    // Points that do not make up a full segment are left out: of six points without "to", 1 to 3
    // form a curve and 4 and 5 are ignored.
    for (qsizetype i = first; i + 2 < points.size(); i += 3)
        curve.cubicTo(points[i], points[i + 1], points[i + 2]);
    if (pathOpen_ && to && path_->elementCount() > 0)
        path_->connectPath(curve);
    else
        Shape(curve, false);
    if (to)
        state_.position = curve.currentPosition();
}

void MetafileCanvas::Rectangle(const QRectF &box)
{
    Shape(RectPath(box), true);
}

void MetafileCanvas::RoundRect(const QRectF &box, QSizeF corner)
{
    QPainterPath shape;
    // The corner is the size of a whole ellipse, so it is halved into radii: 20 by 10 gives 10 and
    // 5.
    shape.addRoundedRect(box.normalized(), std::abs(corner.width()) / 2,
                         std::abs(corner.height()) / 2);
    Shape(shape, true);
}

void MetafileCanvas::Ellipse(const QRectF &box)
{
    QPainterPath shape;
    shape.addEllipse(box.normalized());
    Shape(shape, true);
}

void MetafileCanvas::Arc(ArcKind kind, const QRectF &box, QPointF start, QPointF end)
{
    const QRectF r = box.normalized();
    const double from = ParameterAngle(r, start);
    double sweep = ParameterAngle(r, end) - from;
    // Counter-clockwise (the default) on the screen is a positive sweep in Qt's angles.
    if (state_.clockwise)
        sweep = sweep >= 0 ? sweep - 360 : sweep;
    else
        sweep = sweep <= 0 ? sweep + 360 : sweep;
    QPainterPath shape;
    if (kind == ArcKind::Pie)
        shape.moveTo(r.center());
    else
        shape.arcMoveTo(r, from);
    if (kind == ArcKind::ArcTo && !pathOpen_)
        shape = QPainterPath(state_.position);
    shape.arcTo(r, from, sweep);
    if (kind == ArcKind::Chord || kind == ArcKind::Pie)
        shape.closeSubpath();
    if (kind == ArcKind::ArcTo)
        state_.position = shape.currentPosition();
    if (kind == ArcKind::ArcTo && pathOpen_ && path_->elementCount() > 0)
        path_->connectPath(shape);
    else
        Shape(shape, kind == ArcKind::Chord || kind == ArcKind::Pie);
}

void MetafileCanvas::AngleArc(QPointF center, double radius, double startDegrees,
                              double sweepDegrees)
{
    const QRectF r(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius);
    QPainterPath shape(state_.position);
    // arcTo first draws a line from the current position to the start of the arc. On a circle the
    // given angles already are Qt's angles, so ParameterAngle is not needed.
    shape.arcTo(r, startDegrees, sweepDegrees);
    state_.position = shape.currentPosition();
    if (pathOpen_)
        path_->connectPath(shape);
    else
        Shape(shape, false);
}

void MetafileCanvas::SetPixel(QPointF p, ColorRef color)
{
    const QPointF at = Transform().map(p);
    // ClampPixel adds a half again, so this picks the pixel that contains the point: 7.8 gives 7.
    // One target pixel is filled whatever the scale.
    const int32_t x = ClampPixel(at.x() - 0.5), y = ClampPixel(at.y() - 0.5);
    dc_.FillRect({x, y, x + 1, y + 1}, color);
}

// Discards any earlier path. path_ holds a value whenever pathOpen_ is set, which the other
// methods rely on when they use path_ unchecked.
void MetafileCanvas::BeginPath()
{
    path_ = QPainterPath();
    pathOpen_ = true;
}

void MetafileCanvas::EndPath()
{
    // The path stays in path_ for DrawPath or SelectClipPath, which accept it only once it is
    // closed here.
    pathOpen_ = false;
}

void MetafileCanvas::AbortPath()
{
    path_.reset();
    pathOpen_ = false;
}

void MetafileCanvas::CloseFigure()
{
    if (pathOpen_)
        path_->closeSubpath();
}

void MetafileCanvas::DrawPath(bool stroke, bool fill)
{
    if (!path_ || pathOpen_)
        return;
    QPainterPath shape = *path_;
    // Drawing uses the path up, so a second call without a new BeginPath does nothing.
    path_.reset();
    shape.setFillRule(state_.winding ? Qt::WindingFill : Qt::OddEvenFill);
    Prepare();
    if (!stroke)
        dc_.SetPicturePen({platform::PenStyle::Null});
    if (!fill)
        dc_.SetNullBrush();
    dc_.DrawPath(shape);
}

void MetafileCanvas::SelectClipPath(ClipMode mode)
{
    if (!path_ || pathOpen_)
        return;
    QPainterPath shape = *path_;
    path_.reset();
    shape.setFillRule(state_.winding ? Qt::WindingFill : Qt::OddEvenFill);
    // The path is in logical units and the clip in target pixels, so the transform in force now
    // fixes its place; later mapping changes do not move it.
    Combine(Transform().map(shape), mode);
}

void MetafileCanvas::Combine(const QPainterPath &path, ClipMode mode)
{
    // value_or copies the old clip out before emplace destroys it. The path passed in must already
    // be in target pixels.
    QPainterPath &clip = state_.clip.emplace(state_.clip.value_or(QPainterPath()));
    const bool had = !clip.isEmpty() || mode == ClipMode::Copy;
    switch (mode) {
    case ClipMode::And:
        clip = had ? clip.intersected(path) : path;
        break;
    case ClipMode::Or:
        clip = clip.united(path);
        break;
    case ClipMode::Xor:
        clip = clip.united(path).subtracted(clip.intersected(path));
        break;
    case ClipMode::Diff:
        clip = clip.subtracted(path);
        break;
    default:
        clip = path;
    }
    ApplyClip();
}

void MetafileCanvas::IntersectClipRect(const QRectF &box)
{
    const QPainterPath rect = MappedPolygon(Transform(), box);
    // No value means nothing is clipped, so the rectangle itself becomes the clip.
    if (!state_.clip)
        state_.clip = rect;
    else
        state_.clip = state_.clip->intersected(rect);
    ApplyClip();
}

void MetafileCanvas::ExcludeClipRect(const QRectF &box)
{
    if (!state_.clip) {
        // Everything the target can show, so that the rectangle can be taken out of it.
        constexpr double kFar = 1 << 24;
        QPainterPath all;
        all.addRect(-kFar, -kFar, 2 * kFar, 2 * kFar);
        state_.clip = all;
    }
    state_.clip = state_.clip->subtracted(MappedPolygon(Transform(), box));
    ApplyClip();
}

void MetafileCanvas::SelectClipRects(const std::vector<QRectF> &rects, ClipMode mode)
{
    if (rects.empty() && mode == ClipMode::Copy) {
        state_.clip.reset();
        ApplyClip();
        return;
    }
    QPainterPath region;
    // Device units skip the world and page mappings, so only deviceToTarget_ applies.
    for (const QRectF &r : rects)
        region.addPolygon(deviceToTarget_.map(QPolygonF(r)));
    // Under the odd-even rule the overlap of two rectangles would become a hole; the winding rule
    // keeps it in the region.
    region.setFillRule(Qt::WindingFill);
    Combine(region.simplified(), mode);
}

void MetafileCanvas::FillRects(const std::vector<QRectF> &rects, const LogBrush &brush)
{
    const CanvasState kept = state_;
    state_.brush = brush;
    state_.pen.pen.style = platform::PenStyle::Null;
    Prepare();
    // Replaces the logical transform Prepare has set, as these rectangles are in device units.
    dc_.SetTransform(deviceToTarget_);
    QPainterPath region;
    for (const QRectF &r : rects)
        region.addRect(r);
    region.setFillRule(Qt::WindingFill);
    dc_.FillPath(region);
    state_ = kept;
}

// The clip is applied by intersection, which can only narrow it, so a wider clip needs a return to
// the saved baseline. Saving again at once keeps exactly one state for the next call and the
// destructor. The pen, brush and other settings come back with the next Prepare.
void MetafileCanvas::ApplyClip()
{
    dc_.SelectFont(nullptr);
    dc_.RestoreState();
    dc_.SaveState();
    if (state_.clip)
        dc_.IntersectClipPath(*state_.clip);
}

const platform::FontHandle *MetafileCanvas::Font(int32_t pixelHeight, int32_t pixelWidth)
{
    platform::FontDescription d = state_.font.description;
    d.height = pixelHeight;
    d.width = pixelWidth;
    const int32_t flags = int32_t(d.italic) | int32_t(d.underline) << 1 |
                          int32_t(d.strikeOut) << 2 | int32_t(d.charSet) << 8;
    auto key = std::make_tuple(d.face, d.height, d.width, d.weight, flags);
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        if (fonts_.size() >= kMaxCachedFonts) {
            // The selected font may be among those about to be destroyed, so it is deselected
            // first. Clearing also ends pointers returned earlier, so a caller must not keep one
            // past the next call.
            dc_.SelectFont(nullptr);
            fonts_.clear();
        }
        found = fonts_.emplace(std::move(key), platform::FontHandle::Create(d)).first;
    }
    return found->second.get();
}

void MetafileCanvas::Text(QPointF reference, std::u16string_view text,
                          const std::vector<double> &advances, uint32_t options,
                          const std::optional<QRectF> &box)
{
    const QTransform t = Transform();
    // The lengths of the mapped unit vectors give the scale of each axis regardless of rotation or
    // mirroring.
    const double scaleX = std::hypot(t.m11(), t.m12()), scaleY = std::hypot(t.m21(), t.m22());
    const auto pixels = [](double v) {
        return std::clamp(ClampPixel(v), -kMaxFontPixels, kMaxFontPixels);
    };
    const platform::FontDescription &logical = state_.font.description;
    int32_t height = pixels(logical.height * scaleY);
    // A height that was given must not round to 0, the value of a height not given: -12 at a scale
    // of 0.03 is -0.36 and becomes -1, keeping its sign.
    if (logical.height != 0 && height == 0)
        height = logical.height < 0 ? -1 : 1;
    const int32_t charWidth =
        std::min(std::abs(pixels(logical.width * scaleX)),
                 kMaxFontStretch * std::max(std::abs(height), platform::kDefaultFontPixelSize));
    const platform::FontHandle *font = Font(height, charWidth);
    const uint32_t align = state_.textAlign;
    const QPointF start = align & kAlignUpdateCp ? state_.position : reference;
    // Advances in pixels, rounded where they add up so that no error gathers.
    std::vector<int32_t> steps;
    double sum = 0, width = 0;
    int32_t placed = 0;
    for (size_t i = 0; i < advances.size() && i < text.size(); ++i) {
        // Three advances of 10.4 pixels add up to 10.4, 20.8 and 31.2, rounded to 10, 21 and 31,
        // so the steps are 10, 11 and 10; rounding each alone would end at 30.
        sum += advances[i] * scaleX;
        const int32_t next = ClampPixel(sum);
        steps.push_back(int32_t(int64_t(next) - placed));
        placed = next;
    }
    // The given advances count only when there is one for each unit; otherwise the width comes
    // from the font, or stays 0 without one.
    if (steps.size() == text.size())
        width = placed;
    else if (font)
        for (char16_t c : text)
            width += font->Advance(c);
    if (align & kAlignUpdateCp)
        state_.position = start + QPointF(width / std::max(scaleX, 1e-9), 0);
    // The alignment moves the text along its own direction and across it.
    QPointF shift;
    // The centre flag contains the right flag's bit, and baseline that of bottom, so the combined
    // flags are compared whole and tested first.
    if ((align & kAlignCenter) == kAlignCenter)
        shift.rx() = -width / 2;
    else if (align & kAlignRight)
        shift.rx() = -width;
    if (font) {
        if ((align & kAlignBaseline) == kAlignBaseline)
            shift.ry() = -font->Metrics().ascent;
        else if (align & kAlignBottom)
            shift.ry() = -font->Metrics().height;
    }
    // The escapement is in tenths of a degree, counter-clockwise; Qt's rotate turns the other way
    // with y downwards, hence the minus below.
    const double angle = state_.font.escapement / 10.0;
    const QPointF at = t.map(start) + QTransform().rotate(-angle).map(shift);
    Prepare();
    std::optional<platform::PixelRect> rect;
    if (box) {
        const QRectF r = t.mapRect(box->normalized());
        rect = platform::PixelRect{ClampPixel(r.left()), ClampPixel(r.top()), ClampPixel(r.right()),
                                   ClampPixel(r.bottom())};
    }
    dc_.SelectFont(font);
    dc_.SetTextAngle(angle);
    dc_.ExtTextOut(ClampPixel(at.x()), ClampPixel(at.y()), options, rect ? &*rect : nullptr, text,
                   steps);
}

void MetafileCanvas::Blit(const QRectF &target, const QImage &image, QRect source, uint32_t rop)
{
    source = source.intersected(image.rect());
    if (source.isEmpty())
        return;
    QImage block = image.copy(source);
    // Negative sides flip the copied block here, because normalizing the target below loses their
    // signs.
    if (target.width() < 0 || target.height() < 0)
        block = block.mirrored(target.width() < 0, target.height() < 0);
    platform::BlitMode mode = platform::BlitMode::Copy;
    if (rop == kRopSrcAnd)
        mode = platform::BlitMode::And;
    else if (rop == kRopSrcPaint)
        mode = platform::BlitMode::Or;
    else if (rop == kRopSrcInvert)
        mode = platform::BlitMode::Xor;
    else if (rop == kRopNotSrcCopy)
        block.invertPixels();
    Prepare();
    dc_.StretchBlt(target.normalized(), block, block.rect(), mode);
}

void MetafileCanvas::PatternBlit(const QRectF &target, uint32_t rop)
{
    LogBrush brush = state_.brush;
    if (rop == kRopBlackness)
        brush = BrushOf(0, 0, 0);
    else if (rop == kRopWhiteness)
        brush = BrushOf(0, 0xFFFFFF, 0);
    else if (rop != kRopPatCopy)
        return;
    const CanvasState kept = state_;
    state_.brush = brush;
    // Without a pen only the area itself is painted. The changes to state_ serve Prepare alone and
    // are undone at the end.
    state_.pen.pen.style = platform::PenStyle::Null;
    Prepare();
    dc_.FillPath(RectPath(target));
    state_ = kept;
}

} // namespace metafile
