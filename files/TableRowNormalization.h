#pragma once
// The rows of one loaded table made consistent: paddings, edges, heights, header rows,
// shadings, borders and vertical merges.
#include "document/tables/TTableRow.h"

#include <vector>

// rows: the table's rows in order.
void NormalizeTableRows(const std::vector<TTableRow *> &rows);
