#pragma once
// A region of device pixels: a set of non-overlapping band rectangles, as clip regions,
// update regions and highlight regions are kept.
#include "platform/PixelGeometry.h"

#include <memory>
#include <span>
#include <vector>

class QRegion;

namespace platform {

class Region
{
public:
    Region();
    explicit Region(const PixelRect &rect);
    // The inside of a closed polygon; winding false is the alternate (even-odd) rule.
    static Region FromPolygon(std::span<const PixelPoint> points, bool winding = false);

    Region(const Region &other);
    Region &operator=(const Region &other);
    Region(Region &&other) noexcept;
    Region &operator=(Region &&other) noexcept;
    ~Region();

    bool IsEmpty() const;
    // The smallest rectangle holding the region; all zero when empty.
    PixelRect Bounds() const;
    // Top to bottom, left to right within a band.
    std::vector<PixelRect> Rects() const;
    bool Contains(PixelPoint point) const;
    bool Intersects(const PixelRect &rect) const;

    void Unite(const Region &other);
    void Intersect(const Region &other);
    void Subtract(const Region &other);
    void Xor(const Region &other);
    void Offset(int32_t dx, int32_t dy);

    friend bool operator==(const Region &a, const Region &b);

    const QRegion &ToQRegion() const;

private:
    std::unique_ptr<QRegion> region_;
};

} // namespace platform
