#pragma once
// Horizontal alignment of a table part (TBox.AlignTable) and its extent.
#include "layout/tables/TableColumns.h"

#include <vector>

class TTableBox;

// Moves the part's cells by the first row's alignment (centred, right, or in the draft
// views kept off the left edge) and computes the part's extent from its plain cells.
void AlignTable(TTableBox &box, const std::vector<TableRowInfo> &rows);
