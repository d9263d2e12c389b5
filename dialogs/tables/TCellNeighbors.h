#pragma once
// Which cells of a set of whole table cells adjoin each cell: the borders page of Table
// Properties uses it over the whole table and over the cells it edits, so that a line
// set on one side of a cell can be kept consistent with the facing line of its neighbours.
// A cell's row span follows vertical merges, so a merged cell meets every cell beside it.
#include "document/tables/TTableRow.h"

#include <cstdint>
#include <vector>

// One cell of a table as the neighbour rules see it.
struct TableCellGeometry
{
    int32_t Row = 0;  // index of its row in the table
    int32_t Cell = 0; // index of its record in that row
    int32_t Left = 0, Right = 0;
    int32_t FirstRow = 0, LastRow = 0; // the rows it covers through vertical merges
};

class TCellNeighbors
{
public:
    // Sets the side's flag and lists index as adjoining on that side.
    void Add(TCellSide side, int32_t index);
    bool Has(TCellSide side) const { return (sides_ & (1u << side)) != 0; }
    // Indexes within the same set of the cells adjoining on side.
    const std::vector<int32_t> &On(TCellSide side) const { return lists_[side]; }

private:
    uint8_t sides_ = 0;
    std::vector<int32_t> lists_[4];
};

// Every cell of rows in table order, merged-away cells included.
std::vector<TableCellGeometry> TableCellsOf(const std::vector<TTableRow> &rows);
// The neighbours of each cell of set, by index into set.
std::vector<TCellNeighbors> BuildCellNeighbors(const std::vector<TableCellGeometry> &set);
// The opposite side: the side of a neighbour that faces side.
TCellSide FacingSide(TCellSide side);
