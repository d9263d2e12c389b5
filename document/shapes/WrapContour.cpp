/*
 * Finds a polygon around the content of a picture, for text to wrap against. TraceWrapContour
 * shrinks large pictures and hands them to a ContourTracer, which works on a grid of cells two
 * pixels wide and high. Trace lays an outline round the whole grid, pushes its edges over
 * background cells until none moves, removes spikes, thins the points and scales them to polygon
 * units. Cells and outline are shared state that these steps change in that order, so a tracer
 * serves for one trace. Results too small to enclose anything become the default square.
 */
#include "document/shapes/WrapContour.h"

#include "platform/MulDiv.h"

#include <QImage>
#include <algorithm>

namespace {

// A picture is traced at no more than this many pixels a side, so that tracing stays
// quick for large pictures; the result is relative to the picture's rectangle.
constexpr int32_t kMaxTraceSide = 400;
// Red + green + blue averaged below this is content.
constexpr int32_t kBackgroundSum = 744;

// A cell starts unknown, is classified on first query and, if background, becomes consumed by that
// same query.
enum CellState : uint8_t
{
    csBackground = 0,
    csContent = 1,
    csConsumed = 2,
    csUnknown = 3,
};

struct GridPoint
{
    int32_t x = 0, y = 0;
    friend bool operator==(const GridPoint &, const GridPoint &) = default;
};

// Holds the image by reference, so the image must outlive the tracer. The radius r_ grows with the
// picture between 2 and 8: 400 by 400 pixels give 800 / 200 = 4. It widens the sampling window and
// also serves as the tolerance in Simplify.
class ContourTracer
{
public:
    explicit ContourTracer(const QImage &image)
        : image_(image), w_(image.width()), h_(image.height()), gw_((w_ + 1) / 2),
          gh_((h_ + 1) / 2), r_(std::min(8, std::max(2, (w_ + h_) / 200))),
          cells_(size_t(gw_) * size_t(gh_), csUnknown)
    {
    }

    std::vector<WrapPoint> Trace();

private:
    bool IsBackground(int32_t i, int32_t j);
    int32_t PixelSum(int32_t x, int32_t y) const;
    void StartOutline();
    bool PushEdge(size_t &i);
    void Push(size_t &i, GridPoint d);
    void DropRepeats();
    void Simplify(size_t first, size_t last, std::vector<bool> &keep) const;

    const QImage &image_;
    int32_t w_, h_, gw_, gh_, r_;
    std::vector<uint8_t> cells_;
    std::vector<GridPoint> outline_;
};

// Gives 0 for opaque black up to 765 for white or fully transparent. Black at alpha 128 gives 3 *
// 127 = 381, which still counts as content.
int32_t ContourTracer::PixelSum(int32_t x, int32_t y) const
{
    const QRgb p = image_.pixel(x, y);
    const int32_t a = qAlpha(p);
    // Transparent pixels show the white paper.
    return (qRed(p) + qGreen(p) + qBlue(p)) * a / 255 + 3 * (255 - a);
}

// Not a plain query: a background cell answers true once and is then consumed. Trace relies on
// this to end, since each push uses up a cell. Positions outside the grid answer false, which
// keeps the outline within it.
bool ContourTracer::IsBackground(int32_t i, int32_t j)
{
    if (i < 0 || j < 0 || i >= gw_ || j >= gh_)
        return false;
    uint8_t &cell = cells_[size_t(j) * size_t(gw_) + size_t(i)];
    if (cell == csUnknown) {
        // The window reaches past the cell's own two pixels, which evens out small specks. With r_
        // 2, cell 5 averages pixels 9 to 12 in that direction.
        const int32_t x0 = std::max(0, 2 * i - r_ / 2), x1 = std::min(w_, 2 * i + r_ / 2 + 2);
        const int32_t y0 = std::max(0, 2 * j - r_ / 2), y1 = std::min(h_, 2 * j + r_ / 2 + 2);
        int64_t sum = 0;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x)
                sum += PixelSum(x, y);
        const int64_t count = int64_t(x1 - x0) * (y1 - y0);
        cell = count > 0 && sum / count < kBackgroundSum ? csContent : csBackground;
    }
    if (cell != csBackground)
        return false;
    cell = csConsumed;
    return true;
}

// Runs down the left side, along the bottom, up the right side and back along the top. Vertices
// are grid corners, so they reach gw_ and gh_, one more than the last cell index. The first vertex
// is not repeated at the end.
void ContourTracer::StartOutline()
{
    for (int32_t y = 0; y < gh_; ++y)
        outline_.push_back({0, y});
    for (int32_t x = 0; x < gw_; ++x)
        outline_.push_back({x, gh_});
    for (int32_t y = gh_; y >= 1; --y)
        outline_.push_back({gw_, y});
    for (int32_t x = gw_; x >= 1; --x)
        outline_.push_back({x, 0});
}

// Moves the edge from vertex i to i + 1 by d, keeping the outline a chain of unit steps;
// i is left at the moved edge's first vertex.
void ContourTracer::Push(size_t &i, GridPoint d)
{
    // Both new vertices are computed first, because inserting or erasing shifts the elements they
    // are read from. Pushing (0,2)-(0,3) right by one gives (0,2), (1,2), (1,3), (0,3).
    const GridPoint a{outline_[i].x + d.x, outline_[i].y + d.y};
    const GridPoint b{outline_[i + 1].x + d.x, outline_[i + 1].y + d.y};
    // If the neighbouring vertex already is the moved one, the edge would double back on itself,
    // so the old vertex is dropped instead. The same is done at the other end below.
    if (i > 0 && outline_[i - 1] == a) {
        outline_.erase(outline_.begin() + std::ptrdiff_t(i));
        --i;
    } else {
        outline_.insert(outline_.begin() + std::ptrdiff_t(i) + 1, a);
        ++i;
    }
    const size_t at = i + 1; // the edge's second vertex
    if (at + 1 < outline_.size() && outline_[at + 1] == b)
        outline_.erase(outline_.begin() + std::ptrdiff_t(at));
    else
        outline_.insert(outline_.begin() + std::ptrdiff_t(at), b);
}

// A vertical edge at x lies between cells x - 1 and x, a horizontal one at y between rows y - 1
// and y. Both sides are tried, since a bent outline can have background on either.
bool ContourTracer::PushEdge(size_t &i)
{
    const GridPoint a = outline_[i], b = outline_[i + 1];
    if (a.x == b.x && std::abs(a.y - b.y) == 1) {
        const int32_t y = std::min(a.y, b.y);
        if (IsBackground(a.x - 1, y))
            return Push(i, {-1, 0}), true;
        if (IsBackground(a.x, y))
            return Push(i, {1, 0}), true;
    } else if (a.y == b.y && std::abs(a.x - b.x) == 1) {
        const int32_t x = std::min(a.x, b.x);
        if (IsBackground(x, a.y - 1))
            return Push(i, {0, -1}), true;
        if (IsBackground(x, a.y))
            return Push(i, {0, 1}), true;
    }
    return false;
}

// Removes repeated vertices and spikes (p, v, p) in one pass with a stack, then at the
// seam where the closed outline wraps; quadratic erasing took seconds on large pictures.
void ContourTracer::DropRepeats()
{
    std::vector<GridPoint> kept;
    kept.reserve(outline_.size());
    for (const GridPoint &q : outline_) {
        if (!kept.empty() && kept.back() == q)
            continue;
        // The vertex on top of the stack was the tip of a spike. Popping it leaves its base, which
        // equals q, so q is not pushed again.
        if (kept.size() >= 2 && kept[kept.size() - 2] == q) {
            kept.pop_back();
            continue;
        }
        kept.push_back(q);
    }
    size_t front = 0;
    // More than two vertices must remain for the indexing below. Moving front forward drops
    // leading vertices without shifting the rest.
    for (bool changed = true; changed && kept.size() - front > 2;) {
        changed = true;
        if (kept.back() == kept[front] || kept[kept.size() - 2] == kept[front])
            kept.pop_back();
        else if (kept.back() == kept[front + 1])
            ++front;
        else
            changed = false;
    }
    outline_.assign(kept.begin() + std::ptrdiff_t(front), kept.end());
}

// Squared distance from p to the segment from a to b, measured to the nearer end when p projects
// beyond it. For p (2,3) and the segment (0,0) to (4,0), cross is 12 and 144 / 16 gives 9.
int64_t SquaredDistance(const GridPoint &p, const GridPoint &a, const GridPoint &b)
{
    const int64_t dx = b.x - a.x, dy = b.y - a.y, px = p.x - a.x, py = p.y - a.y;
    const int64_t length = dx * dx + dy * dy;
    const int64_t t = dx * px + dy * py;
    if (length == 0 || t <= 0)
        return px * px + py * py;
    if (t >= length)
        return (p.x - b.x) * int64_t(p.x - b.x) + (p.y - b.y) * int64_t(p.y - b.y);
    const int64_t cross = dx * py - dy * px;
    return cross * cross / length;
}

// Keeps the vertex farthest from the chord and repeats on both halves, as in the Douglas-Peucker
// method. The measure is squared, so an r_ of 4 drops vertices about 2 cells off the chord.
void ContourTracer::Simplify(size_t first, size_t last, std::vector<bool> &keep) const
{
    if (last <= first + 1)
        return;
    int64_t best = -1;
    size_t at = first;
    for (size_t i = first + 1; i < last; ++i) {
        const int64_t d = SquaredDistance(outline_[i], outline_[first], outline_[last]);
        if (d > best)
            best = d, at = i;
    }
    if (best <= r_)
        return;
    keep[at] = true;
    Simplify(first, at, keep);
    Simplify(at, last, keep);
}

std::vector<WrapPoint> ContourTracer::Trace()
{
    if (gw_ <= 0 || gh_ <= 0)
        return DefaultWrapSquare();
    StartOutline();
    // A pushed edge is tried again at once, so it runs on until blocked. Further passes are needed
    // because a later push can open the way for an earlier edge.
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i + 1 < outline_.size();)
            if (PushEdge(i))
                changed = true;
            else
                ++i;
    }
    DropRepeats();
    if (outline_.size() > 2) {
        // The first vertex is repeated so that the closing stretch is thinned too. Both ends of
        // the first chord then coincide, and the farthest vertex from that point makes the first
        // split. The copy is left out again when the kept vertices are collected.
        outline_.push_back(outline_.front());
        std::vector<bool> keep(outline_.size(), false);
        keep.front() = keep.back() = true;
        Simplify(0, outline_.size() - 1, keep);
        std::vector<GridPoint> kept;
        for (size_t i = 0; i + 1 < outline_.size(); ++i)
            if (keep[i])
                kept.push_back(outline_[i]);
        outline_ = std::move(kept);
        // Thinning can leave new repeats or spikes, hence the second pass.
        DropRepeats();
    }
    if (outline_.size() <= 2)
        return DefaultWrapSquare();
    std::vector<WrapPoint> polygon;
    for (const GridPoint &p : outline_)
        polygon.emplace_back(
            std::clamp(platform::MulDiv(p.x, kWrapPolygonUnits, gw_), 0, kWrapPolygonUnits),
            std::clamp(platform::MulDiv(p.y, kWrapPolygonUnits, gh_), 0, kWrapPolygonUnits));
    return polygon;
}

} // namespace

std::vector<WrapPoint> TraceWrapContour(const QImage &picture)
{
    // A 1600 by 800 picture is traced at 400 by 200. An empty image yields a grid without cells,
    // for which Trace returns the default square.
    QImage image = picture;
    if (image.width() > kMaxTraceSide || image.height() > kMaxTraceSide)
        image = image.scaled(kMaxTraceSide, kMaxTraceSide, Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    return ContourTracer(image).Trace();
}
