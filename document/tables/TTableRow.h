#pragma once
// One table row: the value of the row-end code. Readers and table operations start rows
// with InitTableRow; widths are twips, and a cell's left boundary is the right edge of the cell
// before it (the row's left edge for the first cell).
#include "document/TBorderSet.h"
#include "document/TTextPos.h"
#include "foundation/HandleTable.h"

#include <cstdint>

constexpr int32_t kMaxTableCells = 63;
constexpr int32_t kNoCellBackground = static_cast<int32_t>(0xFF000000);
// Cell edges, paddings, pattern colours and shadings not given.
constexpr int32_t kUnsetTableValue = INT32_MIN;
// Positions and paddings of rows and cells stay within 22 inches.
constexpr int32_t kMaxTableTwips = 31680;
constexpr int32_t kMaxTableShading = 10000; // hundredths of a percent

enum TRowLine : int
{
    rlLeft = 0,
    rlTop,
    rlRight,
    rlBottom,
    rlInsideHorizontal,
    rlInsideVertical,
};
constexpr int kRowLineCount = 6;

enum TCellSide : int
{
    csLeft = 0,
    csTop,
    csRight,
    csBottom,
};

struct TTableCell
{
    int32_t RightEdge;
    int32_t Margins[4]; // by TCellSide; 0x80000000 unset
    uint8_t MergeStart; // first cell of a vertical merge
    uint8_t Merged;     // continues a vertical merge
    TBorderLine Borders[4];
    int32_t CollapsedLeftWidth; // written by layout
    int32_t CollapsedRightWidth;
    int32_t Background;        // kNoCellBackground for none
    int32_t VerticalAlignment; // 1 centre, 2 bottom, else top

    // Stored by readers and written by writers.
    int32_t PatternColor;   // kUnsetTableValue when not given
    int32_t ShadingPercent; // hundredths of a percent; kUnsetTableValue when not given
    uint8_t RelativeWidth;  // the width is relative to the row's
    uint8_t Padding[3];     // keeps the record whole words for the word-by-word diff

    // Written by layout: per TCellSide the border width in effect (0 without a line; a
    // merged-away cell has none above and below; across a row boundary the larger of the
    // two rows' widths).
    int32_t EffectiveWidths[4];
};

struct TTableRow
{
    int32_t Alignment; // 0 left, 1 centre, 2 right
    int32_t LeftEdge;
    int32_t RelativeWidth;  // fiftieths of a percent, 5000 = 100 %; 0 none
    int32_t Height;         // positive at least, negative exact, 0 automatic
    int32_t CellMargins[4]; // defaults by TCellSide; 0x80000000 unset
    int32_t CellCount;
    TTableCell Cells[kMaxTableCells];

    // Stored by readers and written by writers.
    int32_t WidthType; // of the relative width; 2 fiftieths of a percent
    TBorderLine Lines[kRowLineCount];
    int32_t Background;     // kNoCellBackground for none
    int32_t PatternColor;   // kUnsetTableValue when not given
    int32_t ShadingPercent; // hundredths of a percent; kUnsetTableValue when not given
    uint8_t MayNotSplit;    // the row moves whole to the next page
    uint8_t HeaderRow;      // repeated at the top of every page the table continues on
    // Written by layout, and by edits that change the columns.
    uint8_t ColumnsChanged; // set by edits; cleared when the columns are resolved
    uint8_t LayoutReserved; // keeps the record whole words for the word-by-word diff
    int32_t ResolvedWidth;  // the width the columns were last resolved for
    int32_t AppliedWidth;   // the width a relative width was last applied for
    ObjectHandle PreviousRow;
    ObjectHandle NextRow;
    int32_t RowNumber; // in its table, as placed
    TTextRange TextRange;
};
static_assert(sizeof(TTableRow) % 4 == 0);

// A zeroed row as readers start one: automatic line colours and background, no pattern
// colour or shading.
void InitTableRow(TTableRow &row);
// A cell record with every value unset and automatic colours.
void InitCellRecord(TTableCell &cell);
// Copies the four border lines of a cell.
void CopyCellBorders(TTableCell &dest, const TTableCell &source);
// The cell continues a vertical merge that starts above it: its text is not shown.
inline bool IsMergedAway(const TTableCell &cell)
{
    return cell.Merged && !cell.MergeStart;
}
// Cell k of the row continues a vertical merge; false for an index outside the row.
inline bool IsMergedAwayCell(const TTableRow &row, int32_t k)
{
    return k >= 0 && k < row.CellCount && k < kMaxTableCells && IsMergedAway(row.Cells[k]);
}
