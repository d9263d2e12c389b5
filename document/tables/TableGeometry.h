#pragma once
// Tolerant twip comparisons and ruler snapping shared by tables and rulers.
#include <cstdint>
#include <span>

struct TTableRow;

// Table edges this close count as one.
constexpr int32_t kNearTwips = 3;

// a - b, or 0 when they are within 3 twips.
int32_t TwipsDifference(int32_t a, int32_t b);
bool TwipsNearlyEqual(int32_t a, int32_t b);
// The last entry of values within 3 twips of value; value itself when none is.
int32_t FindNearlyEqualValue(int32_t value, std::span<const int32_t> values);

// The last cell of row whose right edge lies within 3 twips of right; -1 when none.
int32_t LastCellWithRightEdge(const TTableRow &row, int32_t right);

// Snaps a dragged measurement to half a ruler subdivision of the current unit, unless a
// candidate (extra, or an entry of list; unset entries skipped) lies nearer than
// max(96, distance to the grid). altOverride: the caller honours Alt and Alt is down;
// the value then stays as it is.
int32_t SnapToRulerGrid(int32_t value, int32_t extra, std::span<const int32_t> list,
                        bool altOverride);

// Rows with an unset cell edge get evenly spaced edges over totalWidth; unless keepWidths,
// rows with a relative width are scaled to the first row's share of totalWidth. Every
// row then records totalWidth as the width its columns were resolved for.
void DistributeColumnsEvenly(std::span<TTableRow *const> rows, int32_t totalWidth, bool keepWidths);
