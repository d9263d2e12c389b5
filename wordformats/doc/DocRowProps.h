#pragma once
// The table-row part of the reader's paragraph record: cell boundaries, cell descriptors,
// borders and shading collected from the table SPRMs of a row-end paragraph, and the
// row record made from them when the row ends.
#include "document/TBorderSet.h"
#include "document/tables/TTableRow.h"
#include "wordformats/doc/DocSprmTable.h"

#include <array>
#include <cstdint>
#include <string_view>

constexpr int32_t kDocMaxCells = kMaxTableCells;
constexpr int32_t kDocMaxBoundaries = kMaxTableCells + 1;

// Sides as the file orders them.
enum TDocSide : int
{
    dsTop = 0,
    dsLeft,
    dsBottom,
    dsRight,
};
constexpr int kDocSideCount = 4;

struct TDocCellProps
{
    int32_t merged;
    int32_t mergeStart;
    int32_t verticalAlignment;
    int32_t relativeWidth;
    int32_t shading;
    TBorderLine borders[kDocSideCount]; // by TDocSide, every field unset until given
    int32_t margins[kDocSideCount];
};

// Table borders in the file's order.
enum TDocTableLine : int
{
    dtTop = 0,
    dtLeft,
    dtBottom,
    dtRight,
    dtInsideHorizontal,
    dtInsideVertical,
};
constexpr int kDocTableLineCount = 6;

class TDocRowProps
{
public:
    TDocRowProps() { Reset(); }
    // Every value unset; cheap while no table SPRM touched the record.
    void Reset();

    int32_t rowEnd;
    int32_t alignment;
    int32_t gapHalf;
    int32_t height;
    int32_t cantSplit;
    int32_t headerRow;
    int32_t shading;
    int32_t cellCount;
    int32_t relativeWidth;
    std::array<int32_t, kDocMaxBoundaries> boundaries;
    std::array<TDocCellProps, kDocMaxCells> cells;
    TBorderLine tableLines[kDocTableLineCount];
    int32_t defaultMargins[kDocSideCount];
    bool touched = true;
};

// One table SPRM; values outside the row record are clipped to it.
void DocRowSprm(TDocSprm effect, std::string_view operand, bool word97, TDocRowProps &row);

// The row record of a row end (the cell count set).
void DocMakeTableRow(const TDocRowProps &props, TTableRow &row);
