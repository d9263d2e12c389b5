/*
 * Turns a drag of a cell border, a row's bottom border or a whole table into new edges and heights
 * in row records. A row stores one left edge plus a right edge per cell, and Boundary numbers
 * these from 0 to the cell count so loops can treat them alike. FindBorderCells matches a position
 * to such a number, and both the border move and the delta limits start from it. MoveRowBorder
 * applies no limits itself, so a caller that wants the minimum cell width must limit the delta
 * first. No state is kept between calls.
 */
#include "editing/tables/TableDragRows.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// Boundaries closer than this to the border belong to it.
constexpr int32_t kBorderReach = 4;

// Clamped so that loops over boundaries stay inside the Cells array whatever count the record
// holds.
int32_t CellCount(const TTableRow &row)
{
    return std::clamp(row.CellCount, 0, kMaxTableCells);
}

// Boundary i: the row's left edge for 0, else the right edge of cell i-1.
int32_t &Boundary(TTableRow &row, int32_t i)
{
    return i == 0 ? row.LeftEdge : row.Cells[i - 1].RightEdge;
}

int32_t Boundary(const TTableRow &row, int32_t i)
{
    return i == 0 ? row.LeftEdge : row.Cells[i - 1].RightEdge;
}

// A cell beyond the end of selected counts as unmarked, so an empty vector marks nothing.
bool Marked(const std::vector<bool> &selected, int32_t cell)
{
    return size_t(cell) < selected.size() && selected[size_t(cell)];
}

// The widths of cells first..last-1 after the rescaled ones together changed by change
// twips; the rounding goes to the last rescaled cell so the span's total is exact.
std::vector<int32_t> RescaledWidths(const TTableRow &row, int32_t first, int32_t last,
                                    int32_t change, const std::vector<bool> &selected)
{
    // A side without marked cells rescales all of them.
    bool anyMarked = false;
    for (int32_t i = first; i < last; ++i)
        anyMarked |= Marked(selected, i);
    auto rescales = [&](int32_t i) { return !anyMarked || Marked(selected, i); };
    std::vector<int32_t> widths;
    int64_t scaled = 0;
    for (int32_t i = first; i < last; ++i) {
        widths.push_back(Boundary(row, i + 1) - Boundary(row, i));
        if (rescales(i))
            scaled += widths.back();
    }
    // Covers an empty side as well as zero width, and guarantees that lastScaled is set below.
    if (scaled <= 0)
        return widths;
    const double factor = double(scaled + change) / double(scaled);
    int64_t total = 0;
    int32_t lastScaled = -1;
    for (int32_t i = first; i < last; ++i) {
        int32_t &width = widths[size_t(i - first)];
        if (rescales(i)) {
            width = int32_t(std::lround(width * factor));
            total += width;
            lastScaled = i;
        }
    }
    // Three cells of 100 with change 50 each round to 117, a total of 351; the last then takes -1
    // and becomes 116, giving exactly 350.
    widths[size_t(lastScaled - first)] += int32_t(scaled + change - total);
    return widths;
}

} // namespace

TBorderCells FindBorderCells(const TTableRow &row, int32_t border)
{
    const int32_t count = CellCount(row);
    // The leftmost boundary in reach wins. A row without cells yields -1 on both sides, which
    // Found reports as no match.
    for (int32_t i = 0; i <= count; ++i)
        if (std::abs(Boundary(row, i) - border) < kBorderReach)
            return {i - 1, i == count ? -1 : i};
    return {};
}

void MoveRowBorder(TTableRow &row, int32_t border, int32_t delta, TBorderDragMode mode,
                   const std::vector<bool> &selected)
{
    const TBorderCells cells = FindBorderCells(row, border);
    if (!cells.Found() || delta == 0)
        return;
    const int32_t count = CellCount(row);
    const int32_t at = cells.Left + 1; // the border's boundary index
    switch (mode) {
    case bdmBoundary:
        Boundary(row, at) += delta;
        return;
    case bdmShiftRight:
        for (int32_t i = at; i <= count; ++i)
            Boundary(row, i) += delta;
        return;
    case bdmScale:
    case bdmScaleSelected: {
        const std::vector<bool> marks = mode == bdmScaleSelected ? selected : std::vector<bool>{};
        // Both sides must be measured before any edge is written, because the right side's widths
        // depend on the border that the left loop moves. With edges 0, 1000, 2000, 3000, 4000,
        // border 2000 and delta 500, the inner edges become 1250, 2500 and 3250.
        const std::vector<int32_t> left = RescaledWidths(row, 0, at, delta, marks);
        const std::vector<int32_t> right = RescaledWidths(row, at, count, -delta, marks);
        // The row keeps its outer edges: the left side is laid out from the row's left
        // edge, the right side back from its right edge.
        for (int32_t i = 0; i < at; ++i)
            Boundary(row, i + 1) = Boundary(row, i) + left[size_t(i)];
        for (int32_t i = count - 1; i > at; --i)
            Boundary(row, i) = Boundary(row, i + 1) - right[size_t(i - at)];
        return;
    }
    }
}

// The nearest edge on each side over all rows decides. For border 2000 with neighbours at 1500 and
// 2400 the limits are -320 and 220. A cell already under the minimum gives 0, not a limit of the
// opposite sign.
TPoint BorderDeltaLimits(const std::vector<TTableRow> &rows, int32_t border)
{
    int32_t greatestLeft = INT32_MIN, smallestRight = INT32_MAX;
    for (const TTableRow &row : rows) {
        const TBorderCells cells = FindBorderCells(row, border);
        if (cells.Left >= 0)
            greatestLeft = std::max(greatestLeft, Boundary(row, cells.Left));
        if (cells.Right >= 0)
            smallestRight = std::min(smallestRight, Boundary(row, cells.Right + 1));
    }
    return {greatestLeft == INT32_MIN ? INT32_MIN
                                      : -std::max(border - greatestLeft - kMinDraggedCell, 0),
            smallestRight == INT32_MAX ? INT32_MAX
                                       : std::max(smallestRight - border - kMinDraggedCell, 0)};
}

int32_t LimitScaledDelta(const std::vector<TTableRow> &rows, int32_t border, int32_t delta)
{
    int32_t limit = std::abs(delta);
    for (const TTableRow &row : rows) {
        const TBorderCells cells = FindBorderCells(row, border);
        if (!cells.Found())
            continue;
        // The side the border moves into shrinks.
        const int32_t first = delta > 0 ? cells.Left + 1 : 0;
        const int32_t last = delta > 0 ? CellCount(row) : cells.Left + 1;
        int64_t total = 0;
        int32_t narrowest = INT32_MAX;
        for (int32_t i = first; i < last; ++i) {
            const int32_t width = Boundary(row, i + 1) - Boundary(row, i);
            total += width;
            narrowest = std::min(narrowest, width);
        }
        // One matching row with nothing to shrink on that side blocks the drag for all rows.
        if (first >= last || narrowest <= 0)
            return 0;
        // When a side shrinks by one factor, its narrowest cell reaches the minimum first. A total
        // of 3000 with a narrowest cell of 600 may shrink to 900, so 2100 is allowed.
        const int64_t allowed = total - total * kMinDraggedCell / narrowest;
        limit = int32_t(std::clamp<int64_t>(allowed, 0, limit));
    }
    return delta < 0 ? -limit : limit;
}

void SetDraggedRowHeight(TTableRow &row, int32_t height, bool draggedDown)
{
    const int32_t count = CellCount(row);
    bool allMerged = count > 0;
    for (int32_t i = 0; i < count; ++i)
        allMerged &= row.Cells[i].Merged || row.Cells[i].MergeStart;
    // The minimum applies only when shrinking: an all-merged row at -400 dragged to 100 ends at
    // -180.
    if (allMerged && height < std::abs(row.Height))
        height = std::max(height, kMinDraggedCell);
    // A negative height keeps its sign, and a zero height stays zero unless the border was dragged
    // down.
    if (row.Height < 0)
        row.Height = -height;
    else if (row.Height > 0 || draggedDown)
        row.Height = height;
}

void ShiftTableRow(TTableRow &row, int32_t shift)
{
    row.Alignment = 0;
    for (int32_t i = 0; i <= CellCount(row); ++i)
        Boundary(row, i) += shift;
}

void ScaleTableRow(TTableRow &row, int32_t left, double ratio)
{
    for (int32_t i = 0; i <= CellCount(row); ++i) {
        int32_t &edge = Boundary(row, i);
        // Scaling positions instead of widths keeps rounding errors from adding up; an edge at
        // left stays put.
        edge = left + int32_t(std::lround((edge - left) * ratio));
    }
}
