/*
 * Sets up blank table rows and cells and gives the rows of a table their column edges. A blank
 * cell carries an unset right edge, which later makes the distribution space its whole row evenly.
 * After that, rows with a relative width can be scaled to their share of the total width.
 * AppliedWidth records the width a row was last fitted to, so that a repeated call leaves it
 * alone.
 */
#include "document/TTableRow.h"

#include "document/TableGeometry.h"
#include "platform/MulDiv.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr int32_t kFullRelativeWidth = 5000; // fiftieths of a percent

bool HasUnsetEdge(const TTableRow &row)
{
    for (int32_t c = 0; c < row.CellCount; ++c)
        if (row.Cells[c].RightEdge == kUnsetTableValue)
            return true;
    return false;
}

// Rounds each edge from the full width instead of adding up rounded columns, so errors don't
// accumulate: left edge -100, total 9000 and 3 cells give 2900, 5900 and 8900.
void SpaceEvenly(TTableRow &row, int32_t totalWidth)
{
    for (int32_t c = 0; c < row.CellCount; ++c)
        row.Cells[c].RightEdge = row.LeftEdge + platform::MulDiv(totalWidth, c + 1, row.CellCount);
}

// Moves edge to base + (edge - base) * target / extent unless that stays within 3 twips.
void ScaleEdge(int32_t &edge, int32_t base, int32_t target, int32_t extent)
{
    // The product is formed in double because it can exceed 32 bits; the clamp then keeps the
    // conversion back in range.
    const double moved =
        base + std::round(static_cast<double>(edge - base) * target / static_cast<double>(extent));
    const auto value = static_cast<int32_t>(std::clamp<double>(
        moved, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    if (!TwipsNearlyEqual(value, edge))
        edge = value;
}

// The first row's relative width sets the target for the whole table: 2500 of 5000 on 9000 twips
// gives 4500. Base and extent are taken over all rows, even those not scaled, so that columns
// shared between rows stay aligned.
void ScaleToRelativeWidths(const std::vector<TTableRow *> &rows, int32_t totalWidth)
{
    const int32_t target =
        platform::MulDiv(totalWidth, rows.front()->RelativeWidth, kFullRelativeWidth);
    int32_t base = std::numeric_limits<int32_t>::max();
    for (const TTableRow *row : rows)
        base = std::min(base, row->LeftEdge);
    int32_t extent = 0;
    for (const TTableRow *row : rows)
        if (row->CellCount > 0)
            extent = std::max(extent, row->Cells[row->CellCount - 1].RightEdge - base);
    if (extent <= 0)
        return;
    for (TTableRow *row : rows) {
        // Scaling an already fitted row again would shrink or stretch it a second time.
        if (row->RelativeWidth == 0 || row->AppliedWidth == target)
            continue;
        ScaleEdge(row->LeftEdge, base, target, extent);
        for (int32_t c = 0; c < row->CellCount; ++c)
            ScaleEdge(row->Cells[c].RightEdge, base, target, extent);
        row->AppliedWidth = target;
    }
}

} // namespace

void InitTableRow(TTableRow &row)
{
    // The markers below must follow the memset, which would wipe them.
    std::memset(&row, 0, sizeof row);
    for (TBorderLine &line : row.Lines)
        line.Color = kNoCellBackground;
    row.Background = kNoCellBackground;
    row.PatternColor = kUnsetTableValue;
    row.ShadingPercent = kUnsetTableValue;
}

void InitCellRecord(TTableCell &cell)
{
    std::memset(&cell, 0, sizeof cell);
    cell.RightEdge = kUnsetTableValue;
    std::fill(std::begin(cell.Margins), std::end(cell.Margins), kUnsetTableValue);
    for (TBorderLine &line : cell.Borders)
        line.Color = kNoCellBackground;
    cell.Background = kNoCellBackground;
    cell.PatternColor = kUnsetTableValue;
    cell.ShadingPercent = kUnsetTableValue;
}

void CopyCellBorders(TTableCell &dest, const TTableCell &source)
{
    std::copy(std::begin(source.Borders), std::end(source.Borders), dest.Borders);
}

void DistributeColumnsEvenly(const std::vector<TTableRow *> &rows, int32_t totalWidth,
                             bool keepWidths)
{
    if (rows.empty())
        return;
    // One unset edge is enough to discard the row's other edges and respace it. This has to come
    // before scaling, which reads the edges as real positions.
    for (TTableRow *row : rows)
        if (HasUnsetEdge(*row)) {
            SpaceEvenly(*row, totalWidth);
            row->AppliedWidth = totalWidth;
        }
    if (!keepWidths && rows.front()->RelativeWidth != 0)
        ScaleToRelativeWidths(rows, totalWidth);
}
