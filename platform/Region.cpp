/*
 * Keeps a set of pixels in a QRegion owned by region_ and does the set arithmetic there.
 * Rectangles with exclusive edges are turned into QRect and back by two helpers. region_ is never
 * null, not even after a move, so the methods use it without a test; assignments and set
 * operations replace the value of the QRegion, not the object.
 */
#include "platform/Region.h"

#include <QPolygon>
#include <QRegion>

namespace platform {

namespace {

QRect ToQRect(const PixelRect &r)
{
    // Inverted rectangles count as empty too and become a null QRect, not one with a negative
    // size.
    return r.IsEmpty() ? QRect() : QRect(r.left, r.top, r.Width(), r.Height());
}

PixelRect FromQRect(const QRect &r)
{
    // QRect's right() and bottom() are inclusive: left 5 and width 10 give right() 14, so the
    // exclusive edge is 15.
    return r.isEmpty() ? PixelRect{} : PixelRect{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

} // namespace

Region::Region() : region_(std::make_unique<QRegion>()) {}

Region::Region(const PixelRect &rect) : region_(std::make_unique<QRegion>(ToQRect(rect))) {}

Region Region::FromPolygon(std::span<const PixelPoint> points, bool winding)
{
    QPolygon polygon;
    polygon.reserve(qsizetype(points.size()));
    for (const auto &p : points)
        polygon.append(QPoint(p.x, p.y));
    Region region;
    *region.region_ = QRegion(polygon, winding ? Qt::WindingFill : Qt::OddEvenFill);
    return region;
}

Region::Region(const Region &other) : region_(std::make_unique<QRegion>(*other.region_)) {}

Region &Region::operator=(const Region &other)
{
    *region_ = *other.region_;
    return *this;
}

Region::Region(Region &&other) noexcept : region_(std::make_unique<QRegion>())
{
    // The source gets the fresh empty QRegion and stays usable.
    region_->swap(*other.region_);
}

Region &Region::operator=(Region &&other) noexcept
{
    // The source is left with this region's former pixels.
    region_->swap(*other.region_);
    return *this;
}

Region::~Region() = default;

bool Region::IsEmpty() const
{
    return region_->isEmpty();
}

PixelRect Region::Bounds() const
{
    return FromQRect(region_->boundingRect());
}

std::vector<PixelRect> Region::Rects() const
{
    std::vector<PixelRect> rects;
    for (const QRect &r : *region_)
        rects.push_back(FromQRect(r));
    return rects;
}

bool Region::Contains(PixelPoint point) const
{
    return region_->contains(QPoint(point.x, point.y));
}

bool Region::Intersects(const PixelRect &rect) const
{
    return !rect.IsEmpty() && region_->intersects(ToQRect(rect));
}

void Region::Unite(const Region &other)
{
    *region_ = region_->united(*other.region_);
}
void Region::Intersect(const Region &other)
{
    *region_ = region_->intersected(*other.region_);
}
void Region::Subtract(const Region &other)
{
    *region_ = region_->subtracted(*other.region_);
}
void Region::Xor(const Region &other)
{
    *region_ = region_->xored(*other.region_);
}
void Region::Offset(int32_t dx, int32_t dy)
{
    region_->translate(dx, dy);
}

bool operator==(const Region &a, const Region &b)
{
    return *a.region_ == *b.region_;
}

const QRegion &Region::ToQRegion() const
{
    return *region_;
}

} // namespace platform
