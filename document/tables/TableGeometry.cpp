/*
 * Compares twip positions with a small tolerance, snaps dragged values to the ruler and works out
 * column edges. The lookups build on TwipsNearlyEqual, so edges that differ only by rounding count
 * as the same. Column distribution has a fixed order: rows with unset edges are filled first,
 * since scaling needs real edges to measure, and the width is recorded last.
 */
#include "document/tables/TableGeometry.h"

#include "document/tables/TTableRow.h"
#include "document/view/RulerUnitScale.h"
#include "foundation/MeasureUnits.h"
#include "platform/MulDiv.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int32_t kSnapReach = 96;
constexpr int32_t kUnsetValue = INT32_MIN;

int64_t Distance(int32_t a, int32_t b)
{
    // Widened to 64 bits because the unset value INT32_MIN minus an ordinary position would
    // overflow 32.
    return std::llabs(static_cast<int64_t>(a) - b);
}

int32_t GridPoint(int32_t value, TMeasureUnit unit)
{
    const RulerUnitScale &step = GetRulerUnitScale(unit);
    // x is half a subdivision in twips. If it were 72, a value of 100 would go to 72, 108 (one and
    // a half steps) to 144, and 180 (two and a half) also to 144.
    const double x = UnitHundredthsToTwips(step.BaseStep, unit) / double(step.Subdivisions) * 0.5;
    // nearbyint rounds halves to even in the default rounding mode.
    const int32_t grid =
        platform::ClampToInt32(static_cast<int64_t>(std::nearbyint(x * std::nearbyint(value / x))));
    // The way through hundredths gives a twip value that stands for a whole number of hundredths
    // of the unit.
    return UnitHundredthsToTwips(TwipsToUnitHundredths(grid, unit), unit);
}

} // namespace

int32_t TwipsDifference(int32_t a, int32_t b)
{
    return TwipsNearlyEqual(a, b) ? 0 : a - b;
}

// Nearness does not carry over: 0 and 3 are near, 3 and 6 are near, but 0 and 6 are not.
bool TwipsNearlyEqual(int32_t a, int32_t b)
{
    return Distance(a, b) <= kNearTwips;
}

int32_t FindNearlyEqualValue(int32_t value, std::span<const int32_t> values)
{
    // The search runs from the end and takes the first near entry, not the nearest: 100 among 100
    // and 102 gives 102.
    const auto hit = std::find_if(values.rbegin(), values.rend(),
                                  [value](int32_t v) { return TwipsNearlyEqual(v, value); });
    return hit == values.rend() ? value : *hit;
}

int32_t LastCellWithRightEdge(const TTableRow &row, int32_t right)
{
    for (int32_t k = std::min(row.CellCount, kMaxTableCells) - 1; k >= 0; --k)
        if (TwipsNearlyEqual(row.Cells[k].RightEdge, right))
            return k;
    return -1;
}

int32_t SnapToRulerGrid(int32_t value, int32_t extra, std::span<const int32_t> list,
                        bool altOverride)
{
    if (altOverride)
        return value;
    int32_t result = GridPoint(value, CurrentMeasureUnit());
    // A candidate can win over a closer grid point: for value 1000 with the grid at 1008, one at
    // 1090 is taken, as 90 is below 96. Each hit narrows the reach, and on a tie the earlier
    // candidate stays, with extra tried first.
    int64_t reach = std::max<int64_t>(kSnapReach, Distance(value, result));
    auto consider = [&](int32_t candidate) {
        if (candidate != kUnsetValue && Distance(value, candidate) < reach) {
            result = candidate;
            reach = Distance(value, candidate);
        }
    };
    consider(extra);
    std::for_each(list.rbegin(), list.rend(), consider);
    return result;
}

namespace {

constexpr int32_t kWholeWidth = 5000; // relative widths: fiftieths of a percent

bool HasUnsetEdge(const TTableRow &row)
{
    for (int32_t k = 0; k < std::min(row.CellCount, kMaxTableCells); ++k)
        if (row.Cells[k].RightEdge == kUnsetTableValue)
            return true;
    return false;
}

int32_t LastEdge(const TTableRow &row)
{
    const int32_t n = std::min(row.CellCount, kMaxTableCells);
    return n > 0 ? row.Cells[n - 1].RightEdge : row.LeftEdge;
}

int32_t ScaledEdge(int32_t edge, int32_t base, int32_t target, int32_t extent)
{
    // With base 0, extent 6000 and target 9000, an edge at 2000 moves to 3000. A move of up to 3
    // twips is dropped, so rounding does not make edges drift.
    const double scaled = double(edge - base) * target / extent;
    const int32_t value = base + int32_t(std::lround(scaled));
    return std::abs(value - edge) <= kNearTwips ? edge : value;
}

void ScaleRelativeRows(std::span<TTableRow *const> rows, int32_t totalWidth)
{
    const int32_t share = rows.front()->RelativeWidth;
    // The first row decides for the table: if it has no relative width, no row is scaled.
    if (share == 0)
        return;
    const int32_t target = platform::MulDiv(totalWidth, share, kWholeWidth);
    int32_t base = INT32_MAX;
    for (const TTableRow *row : rows)
        base = std::min(base, row->LeftEdge);
    int32_t extent = 0;
    // The extent spans all rows, including those without a relative width, so scaled rows keep
    // their positions relative to one another.
    for (const TTableRow *row : rows)
        extent = std::max(extent, LastEdge(*row) - base);
    if (extent <= 0)
        return;
    for (TTableRow *row : rows) {
        if (row->RelativeWidth == 0 || row->AppliedWidth == target)
            continue;
        row->LeftEdge = ScaledEdge(row->LeftEdge, base, target, extent);
        for (int32_t k = 0; k < std::min(row->CellCount, kMaxTableCells); ++k)
            row->Cells[k].RightEdge = ScaledEdge(row->Cells[k].RightEdge, base, target, extent);
        row->AppliedWidth = target;
    }
}

} // namespace

void DistributeColumnsEvenly(std::span<TTableRow *const> rows, int32_t totalWidth, bool keepWidths)
{
    if (rows.empty())
        return;
    for (TTableRow *row : rows) {
        if (!HasUnsetEdge(*row))
            continue;
        const int32_t n = std::min(row->CellCount, kMaxTableCells);
        // One unset edge replaces all edges of the row. Each is computed from the full width
        // rather than from its neighbour, so rounding does not add up: 9000 over 4 cells gives
        // 2250, 4500, 6750 and 9000 from the left edge.
        for (int32_t j = 0; j < n; ++j)
            row->Cells[j].RightEdge = row->LeftEdge + platform::MulDiv(totalWidth, j + 1, n);
        // Marks the row as already fitted to the full width, so a share of 5000 does not scale it
        // again below.
        row->AppliedWidth = totalWidth;
    }
    if (!keepWidths)
        ScaleRelativeRows(rows, totalWidth);
    for (TTableRow *row : rows) {
        row->ResolvedWidth = totalWidth;
        row->ColumnsChanged = 0;
    }
}
