// The wrap outline of a tight or through shape: its polygon filled as a region and kept
// as band rectangles in units of 8 twips, and the polygon as the window edits it.
#include "document/shapes/TShape.h"
#include "document/shapes/WrapPolygonEdit.h"
#include "platform/MulDiv.h"
#include "platform/Region.h"

#include <algorithm>

namespace {

using platform::MulDiv;

// Twips × 21600 / 172800 = units of kWrapRegionUnit twips.
constexpr int32_t kRegionScale = kWrapPolygonUnits * kWrapRegionUnit;
// Merging tolerates this much difference on thin bands.
constexpr int32_t kMergeSlack = 4;
// Keeps region coordinates (and the band count of a hostile shape) bounded.
constexpr int32_t kMaxRegionSide = 0x7FFF;

bool Absorbs(const TRect &upper, const TRect &lower)
{
    if (lower.left == upper.left && lower.right == upper.right)
        return true;
    return std::abs(lower.left - upper.left) <= kMergeSlack &&
           std::abs(lower.right - upper.right) <= kMergeSlack && lower.Height() <= kMergeSlack;
}

// Joins each band with the later ones that continue it straight down.
void MergeBands(std::vector<TRect> &rects)
{
    for (int i = int(rects.size()) - 2; i >= 0; --i) {
        for (size_t j = size_t(i) + 1; j < rects.size();) {
            if (rects[j].top <= rects[i].bottom && Absorbs(rects[i], rects[j])) {
                rects[i].bottom = std::max(rects[i].bottom, rects[j].bottom);
                rects.erase(rects.begin() + std::ptrdiff_t(j));
            } else {
                ++j;
            }
        }
    }
}

// Closes the gaps between pieces of one row so text cannot enter holes in the outline.
void FillHoles(std::vector<TRect> &rects)
{
    const size_t count = rects.size();
    for (size_t i = 0; i < count; ++i)
        for (size_t j = 0; j < count; ++j) {
            const TRect &a = rects[i], &b = rects[j];
            const int32_t top = std::max(a.top, b.top), bottom = std::min(a.bottom, b.bottom);
            if (b.left > a.right && top < bottom)
                rects.push_back({a.right, top, b.left, bottom});
        }
}

} // namespace

const std::vector<TRect> &TShape::BuildWrapRegion()
{
    if (Flags & kShapeWrapRegionCached)
        return wrapRegion_;
    const int32_t width = std::clamp(PlacedRect.Width(), 0, kMaxRegionSide * kWrapRegionUnit);
    const int32_t height = std::clamp(PlacedRect.Height(), 0, kMaxRegionSide * kWrapRegionUnit);
    const std::vector<WrapPoint> &polygon =
        Props.HasCustomWrapPolygon() ? Props.WrapPolygon : DefaultWrapSquare();
    std::vector<TPoint> points;
    points.reserve(polygon.size());
    for (const auto &[px, py] : polygon)
        points.push_back({MulDiv(width, px, kRegionScale), MulDiv(height, py, kRegionScale)});
    wrapRegion_ = platform::Region::FromPolygon(points, true).Rects();
    MergeBands(wrapRegion_);
    if (GetWrapKind() == kWrapTight)
        FillHoles(wrapRegion_);
    Flags |= kShapeWrapRegionCached;
    return wrapRegion_;
}

void TShape::DropWrapRegion()
{
    wrapRegion_.clear();
    wrapRegion_.shrink_to_fit();
    Flags &= uint8_t(~kShapeWrapRegionCached);
}

void ApplyWrapPointEdit(std::vector<WrapPoint> &polygon, const WrapPointEdit &edit)
{
    if (edit.Index >= 0 && size_t(edit.Index) < polygon.size())
        polygon[size_t(edit.Index)] = edit.Point;
    else if (edit.Index < 0 && size_t(-int64_t(edit.Index)) <= polygon.size())
        polygon.insert(polygon.begin() + std::ptrdiff_t(-int64_t(edit.Index)), edit.Point);
}

std::vector<TPoint> TShape::GetWrapPolygon(const TRect &viewRect, const WrapPointEdit *edit) const
{
    const int32_t kind = GetWrapKind();
    if (!Page || (kind != kWrapTight && kind != kWrapThrough))
        return {};
    std::vector<WrapPoint> polygon =
        Props.HasCustomWrapPolygon() ? Props.WrapPolygon : DefaultWrapSquare();
    if (edit)
        ApplyWrapPointEdit(polygon, *edit);
    polygon.push_back(polygon.front());
    std::vector<TPoint> points;
    points.reserve(polygon.size());
    for (const auto &[px, py] : polygon)
        points.push_back({viewRect.left + MulDiv(viewRect.Width(), px, kWrapPolygonUnits),
                          viewRect.top + MulDiv(viewRect.Height(), py, kWrapPolygonUnits)});
    return points;
}
