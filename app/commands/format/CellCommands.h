#pragma once
// The table commands that change the cell structure: merge and split cells, split the
// table, delete cells, rows or the table, and distribute rows and columns evenly.
#include "app/core/CommandIds.h"

class TDoc;

bool CellCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteCellCommandOn(TDoc &doc, TCommandId id);
// 0 when the selection can be merged, else the reason Merge Cells is disabled.
uint8_t MergeCellsDisabledReason(const TDoc &doc);
// 0 when Distribute Rows Evenly applies, else why not: 47 rows apart, 48 one row, 49 a
// table of one row.
uint8_t DistributeRowsDisabledReason(const TDoc &doc);
// 0 when Distribute Columns Evenly applies to the caret's table, else why not: 51 and 52
// rows of a vertical merge that do not match, 53 no row of more than one cell.
uint8_t DistributeColumnsDisabledReason(const TDoc &doc);
