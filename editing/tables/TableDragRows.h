#pragma once
// The row records a table drag leaves: a cell border moved on its own, with the cells to
// its right or by rescaling both sides; a row's bottom border; the table moved or resized.
// Each works on copies the caller hands to the row-format operation as one undo step.
#include "document/tables/TTableRow.h"
#include "foundation/Geometry.h"

#include <cstdint>
#include <vector>

// The narrowest a dragged or rescaled cell becomes, and the least height of a row whose
// cells are all vertically merged.
constexpr int32_t kMinDraggedCell = 180;

// How a left or right cell border drag changes a row (from the keys at the release).
enum TBorderDragMode : uint8_t
{
    bdmBoundary = 0,      // only the neighbouring cells change width
    bdmShiftRight = 1,    // Shift: every edge right of the border moves along
    bdmScale = 2,         // Ctrl: both sides rescale, the row keeps its width
    bdmScaleSelected = 3, // Ctrl over selected columns: only those rescale
};

// The cells on either side of a boundary within 4 twips of border: left -1 for the
// row's left edge, right -1 past the last cell; both -1 when no boundary matches.
struct TBorderCells
{
    int32_t Left = -1;
    int32_t Right = -1;
    bool Found() const { return Left >= 0 || Right >= 0; }
};
TBorderCells FindBorderCells(const TTableRow &row, int32_t border);

// How far the border may move with every neighbouring cell keeping kMinDraggedCell: x
// the least delta (at most 0), y the greatest (at least 0); INT32_MIN or INT32_MAX where
// no row has a cell on that side.
TPoint BorderDeltaLimits(const std::vector<TTableRow> &rows, int32_t border);

// The border at border moved by delta twips in mode; selected marks, per cell, the cells
// that rescale in bdmScaleSelected (empty: all).
void MoveRowBorder(TTableRow &row, int32_t border, int32_t delta, TBorderDragMode mode,
                   const std::vector<bool> &selected = {});
// delta kept within what the rescaling modes allow: no shrinking cell of any row below
// kMinDraggedCell.
int32_t LimitScaledDelta(const std::vector<TTableRow> &rows, int32_t border, int32_t delta);

// The row height after its bottom border was dragged to height twips.
void SetDraggedRowHeight(TTableRow &row, int32_t height, bool draggedDown);
// The row moved by shift twips and left-aligned.
void ShiftTableRow(TTableRow &row, int32_t shift);
// The row's edges scaled about left by ratio (rounded).
void ScaleTableRow(TTableRow &row, int32_t left, double ratio);
