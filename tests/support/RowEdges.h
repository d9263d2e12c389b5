#pragma once
// A table row's left edge followed by its cells' right edges, as tests compare them.
#include "document/tables/TTableRow.h"

#include <cstdint>
#include <vector>

inline std::vector<int32_t> RowEdges(const TTableRow &row)
{
    std::vector<int32_t> edges{row.LeftEdge};
    for (int32_t c = 0; c < row.CellCount; ++c)
        edges.push_back(row.Cells[c].RightEdge);
    return edges;
}
