/*
 * Gives row and cell records their starting values: all is zeroed, then fields where zero would
 * count as a real value get their unset or automatic marker.
 */
#include "document/tables/TTableRow.h"

#include <algorithm>
#include <cstring>

void InitTableRow(TTableRow &row)
{
    // This only zeroes the cells; InitCellRecord must still give each one its unset values.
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
