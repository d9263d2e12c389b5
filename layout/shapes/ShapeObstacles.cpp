// The obstacles of a paragraph box: the wrap rectangles or wrap regions of the floating
// shapes of its page, and a drop-cap frame.
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/shapes/TShape.h"
#include "layout/TBox.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"
#include "layout/shapes/ShapeFlow.h"

#include <algorithm>
#include <climits>

namespace {

// A shape without an anchor paragraph counts as outside tables.
bool AnchoredInTable(const TShape &shape)
{
    return shape.AnchorPar && shape.AnchorPar->Attrs().InTable;
}

// Works in the text area's coordinates by subtracting origin from the page rectangles. A shape
// adds nothing when both its bounds and its wrap rectangle miss the area, one rectangle in the
// plain case, or several when a custom polygon shapes the text's edge.
void AddShapeObstacles(TShape &shape, const TPoint &origin, int32_t areaWidth,
                       std::vector<TRect> &out)
{
    const TRect placed = OffsetRect(shape.PlacedRect, -origin.x, -origin.y);
    const TRect wrap = shape.GetWrapRect(placed, areaWidth);
    // The area has no lower limit, so a shape below the box's present height still counts.
    const TRect area{0, 0, areaWidth, INT_MAX};
    const TRect bounds = OffsetRect(shape.GetBoundsWithPolygon(), -origin.x, -origin.y);
    if (!RectsOverlap(bounds, area) && !RectsOverlap(wrap, area))
        return;
    const int32_t kind = shape.GetWrapKind();
    if ((kind == kWrapTight || kind == kWrapThrough) && shape.Props.HasCustomWrapPolygon()) {
        // The region's rectangles are counted in kWrapRegionUnit steps from the shape's top left
        // corner, so they are scaled and then moved to the placed position.
        for (const TRect &r : shape.BuildWrapRegion())
            out.push_back(
                {placed.left + r.left * kWrapRegionUnit, placed.top + r.top * kWrapRegionUnit,
                 placed.left + r.right * kWrapRegionUnit, placed.top + r.bottom * kWrapRegionUnit});
        return;
    }
    out.push_back(wrap);
}

// Where a shape keeps text off on its page: its wrap rectangle (across the page for top and
// bottom, to the page edge for one wrap side) and its polygon's bounds.
TRect PageObstacleBounds(const TShape &shape, int32_t pageWidth)
{
    const TRect wrap = shape.GetWrapRect(shape.PlacedRect, pageWidth);
    const TRect polygon = shape.GetBoundsWithPolygon();
    return {std::min(wrap.left, polygon.left), std::min(wrap.top, polygon.top),
            std::max(wrap.right, polygon.right), std::max(wrap.bottom, polygon.bottom)};
}

// What MeetsPlacedLine needs of a shape, worked out once in page coordinates so that the walk over
// the boxes need not look the shape up again.
struct PlacedShapeArea
{
    TRect Bounds;
    bool InTable;
};

// Walks the box tree depth first and stops at the first line that meets an area. Text in tables is
// compared only with shapes anchored in tables, and other text only with the other shapes, as in
// GatherObstacles.
bool MeetsPlacedLine(const TBox &box, uint8_t story, const std::vector<PlacedShapeArea> &areas)
{
    if (box.Story == story && !box.Lines.empty()) {
        const TPoint origin = TextAreaOrigin(box);
        for (const TLine *line : box.Lines) {
            if (!line)
                continue;
            // The whole width of the box: a line's own extent does not matter here.
            const TRect rect{origin.x, origin.y + line->Top, origin.x + box.InnerWidth(),
                             origin.y + line->Top + line->Height};
            const bool inTable = line->Par->Attrs().InTable;
            for (const PlacedShapeArea &area : areas)
                if (area.InTable == inTable && RectsOverlap(area.Bounds, rect))
                    return true;
        }
    }
    // Children are searched even when this box belongs to another story, because each box is
    // tested for its own.
    return std::any_of(box.Children.begin(), box.Children.end(),
                       [&](const TBox *child) { return MeetsPlacedLine(*child, story, areas); });
}

} // namespace

TPoint TextAreaOrigin(const TBox &box)
{
    TPoint origin{box.InnerMargins.left, box.InnerMargins.top};
    // Stops at the page box, so the page's own bounds are not added. A box at left 100 in a parent
    // at left 1000 on the page, with an inner margin of 50, gives 1150.
    for (const TBox *b = &box; b && b->Kind != bkPage; b = b->Parent) {
        origin.x += b->Bounds.left;
        origin.y += b->Bounds.top;
    }
    return origin;
}

std::vector<TRect> GatherObstacles(TBox &box, const TPar &par)
{
    std::vector<TRect> obstacles;
    TPage &page = box.RootPage();
    if (page.Shapes.empty() && box.Children.empty())
        return obstacles;
    const TPoint origin = TextAreaOrigin(box);
    const int32_t areaWidth = box.InnerWidth();
    const bool inTable = par.Attrs().InTable;
    for (ObjectHandle handle : page.Shapes) {
        TShape *shape = box.Doc->Shape(handle);
        // The paragraph and the shape's anchor must both be in a table or both outside one.
        if (shape && shape->GetWrapKind() != kWrapNone && AnchoredInTable(*shape) == inTable)
            AddShapeObstacles(*shape, origin, areaWidth, obstacles);
    }
    // A child's bounds are measured from this box's corner, so taking off the inner margins is
    // enough to reach the text area; the page origin plays no part.
    for (const TBox *child : box.Children)
        if (child->Flags & kBoxDropCapFrame)
            obstacles.push_back({child->Bounds.left - box.InnerMargins.left,
                                 child->Bounds.top - box.InnerMargins.top,
                                 child->Bounds.right - box.InnerMargins.left,
                                 child->Bounds.bottom - box.InnerMargins.top});
    return obstacles;
}

// Sweeps from left to right over the obstacles that cross the row. In the range 0 to 100,
// obstacles at 20 to 50 and 40 to 60 leave 0 to 20 and 60 to 100. An obstacle that only touches
// the row's top or bottom does not block it.
std::vector<FlowSegment> FreeSegments(const std::vector<TRect> &obstacles, int32_t top,
                                      int32_t bottom, int32_t left, int32_t right)
{
    std::vector<FlowSegment> blocked;
    for (const TRect &o : obstacles)
        if (o.top < bottom && o.bottom > top && o.right > left && o.left < right)
            blocked.push_back({o.left, o.right});
    // The sweep relies on this order: an obstacle further left met later would lie in a stretch
    // already handed out as free.
    std::sort(blocked.begin(), blocked.end(),
              [](const FlowSegment &a, const FlowSegment &b) { return a.Left < b.Left; });
    std::vector<FlowSegment> free;
    int32_t x = left;
    for (const FlowSegment &b : blocked) {
        if (b.Left > x)
            free.push_back({x, std::min(b.Left, right)});
        // An obstacle lying within a wider one ends earlier, and the maximum keeps it from moving
        // x back.
        x = std::max(x, b.Right);
    }
    if (x < right)
        free.push_back({x, right});
    return free;
}

int32_t NextFlowTop(const std::vector<TRect> &obstacles, int32_t top, int32_t height)
{
    int32_t next = INT_MAX;
    for (const TRect &o : obstacles)
        if (o.top < top + height && o.bottom > top)
            next = std::min(next, o.bottom);
    // The result lies below top in both cases, since the bottoms considered are greater than top
    // and the fallback moves by at least 1. A caller stepping down row by row therefore makes
    // progress, even with height 0.
    return next == INT_MAX ? top + std::max(height, 1) : next;
}

bool NewObstaclesMeetPlacedLines(TPage &page, size_t first, uint8_t story)
{
    std::vector<PlacedShapeArea> areas;
    // Shapes before first are skipped; the caller passes the index where the new ones begin.
    for (size_t i = first; i < page.Shapes.size(); ++i) {
        const TShape *shape = page.Doc->Shape(page.Shapes[i]);
        if (shape && shape->GetWrapKind() != kWrapNone)
            areas.push_back({PageObstacleBounds(*shape, page.Width()), AnchoredInTable(*shape)});
    }
    return !areas.empty() && MeetsPlacedLine(page, story, areas);
}

int32_t LowestAnchoredObstacle(TBox &box, int32_t firstPar, int32_t lastPar)
{
    TPage &page = box.RootPage();
    const int32_t originY = TextAreaOrigin(box).y;
    // Starting from 0 means an obstacle that ends above the text area also gives 0.
    int32_t lowest = 0;
    for (ObjectHandle handle : page.Shapes) {
        const TShape *shape = page.Doc->Shape(handle);
        if (shape && shape->GetWrapKind() != kWrapNone && shape->ParIndex >= firstPar &&
            shape->ParIndex <= lastPar)
            lowest = std::max(lowest, PageObstacleBounds(*shape, page.Width()).bottom - originY);
    }
    return lowest;
}

bool HasObstacleBelow(const std::vector<TRect> &obstacles, int32_t y)
{
    // An obstacle ending exactly at y does not count as below it.
    return std::any_of(obstacles.begin(), obstacles.end(),
                       [y](const TRect &o) { return o.bottom > y; });
}
