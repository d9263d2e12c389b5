/*
 * Builds the row records that give a new table its look. A built-in record comes first, and the
 * fields of a user template row and its cells are laid over it. NewRowLook runs this chain for one
 * row, and one index rule picks both the template row for a row and the template cell for a
 * column. The functions share no state, so their results depend on the arguments alone.
 */
#include "editing/tables/NewTableLook.h"

#include "document/TBorderSet.h"

#include <algorithm>

namespace {

constexpr int32_t kFullRelativeWidth = 5000; // fiftieths of a percent
constexpr int32_t kFiftiethsOfPercent = 2;
constexpr int32_t kDefaultCellMargin = 108;
constexpr int32_t kDefaultBorderWidth = 10;

} // namespace

TTableRow DefaultTableRow(int32_t columns)
{
    TTableRow row;
    InitTableRow(row);
    row.RelativeWidth = kFullRelativeWidth;
    row.WidthType = kFiftiethsOfPercent;
    row.CellMargins[csLeft] = kDefaultCellMargin;
    row.CellMargins[csRight] = kDefaultCellMargin;
    row.CellCount = columns;
    for (int32_t j = 0; j < columns; ++j) {
        TTableCell &cell = row.Cells[j];
        InitCellRecord(cell);
        for (TBorderLine &line : cell.Borders) {
            line.Width = kDefaultBorderWidth;
            line.Type = kSingleBorderLine;
        }
    }
    return row;
}

int32_t TemplateIndex(int32_t k, int32_t n, int32_t count)
{
    // Tested before the last-item case, so a table of one row takes the first template entry, not
    // the last.
    if (k == 0)
        return 0;
    if (k == n - 1)
        return count - 1;
    // With 4 entries, rows 0 to 5 of 6 take entries 0, 1, 2, 2, 2 and 3. A single entry makes
    // count - 2 negative, which the max brings back to 0.
    return std::max(0, std::min(k, count - 2));
}

void ApplyTemplateRow(TTableRow &row, const TTemplateRow &own, const TTemplateRow &first)
{
    // Placement and width come from the first template row for each row, so the rows line up; the
    // other fields follow the row's own entry.
    row.Alignment = first.Row.Alignment;
    row.LeftEdge = first.Row.LeftEdge;
    row.RelativeWidth = first.Row.RelativeWidth;
    row.MayNotSplit = own.Row.MayNotSplit;
    row.HeaderRow = own.Row.HeaderRow;
    row.Height = own.Row.Height;
    std::copy(std::begin(own.Row.CellMargins), std::end(own.Row.CellMargins), row.CellMargins);
}

void ApplyTemplateCell(TTableCell &cell, const TTableCell &source)
{
    std::copy(std::begin(source.Margins), std::end(source.Margins), cell.Margins);
    cell.VerticalAlignment = source.VerticalAlignment;
    CopyCellBorders(cell, source);
    cell.Background = source.Background;
    cell.PatternColor = source.PatternColor;
    cell.ShadingPercent = source.ShadingPercent;
}

TTableRow NewRowLook(int32_t k, int32_t n, int32_t columns,
                     const std::vector<TTemplateRow> &templates)
{
    TTableRow row = DefaultTableRow(columns);
    const auto count = static_cast<int32_t>(templates.size());
    if (count == 0)
        return row;
    const TTemplateRow &own = templates[size_t(TemplateIndex(k, n, count))];
    ApplyTemplateRow(row, own, templates.front());
    // A template row without cells gives 0, which stops the loop below and keeps the built-in cell
    // look.
    const int32_t cells = std::min(own.Row.CellCount, kMaxTableCells);
    for (int32_t j = 0; j < columns && cells > 0; ++j)
        ApplyTemplateCell(row.Cells[j], own.Row.Cells[TemplateIndex(j, columns, cells)]);
    return row;
}
