#pragma once
// The analysis of a selection in a table: one range per row, one per cell, whole rows or
// columns, a block of whole cells, and whether the selected cells can be merged.
#include <cstdint>
#include <memory>

class TDoc;
class TCompoundFragment;

// Reason numbers of the disabled Merge Cells command.
constexpr uint8_t kMergeReasonSingleCell = 45;
constexpr uint8_t kMergeReasonOnlyRowEnds = 8;
constexpr uint8_t kMergeReasonNotMergeable = 46;

struct TMergeCellsState
{
    uint8_t CanMerge = 0;
    uint8_t Reason = 0;
    int32_t LeftEdge = 0;
    int32_t RightEdge = 0;
    int32_t FirstRow = 0;
    int32_t LastRow = 0;
};

// Extents of GetTableSelectionExtent.
enum : uint8_t
{
    tseNone = 0,
    tseColumns = 1,
    tseSomeRows = 2,
    tseAllRows = 3,
};

// One range per table row a range covers; only row-end marks selected gives an empty one.
std::unique_ptr<TCompoundFragment> SelectTableCells(const TDoc &doc,
                                                    const TCompoundFragment &fragment);
// Changed in place into one range per whole cell.
void JoinRangesInSameCell(const TDoc &doc, TCompoundFragment &fragment);
uint8_t GetTableSelectionExtent(const TDoc &doc);
// The selected whole cells, one range per row, widened down over the cells that vertical
// merges cover: empty unless they form a block of several cells in a row, in rows that
// follow one another and, with vertical merges, over the same columns in every row.
std::unique_ptr<TCompoundFragment> GetSelectedCellsFragment(const TDoc &doc);
void GetMergeCellsState(const TDoc &doc, TMergeCellsState &state);
