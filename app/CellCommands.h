#pragma once
// The table commands that change the cell structure: merge and split cells, split the
// table, delete cells, rows or the table, and distribute rows and columns evenly.
#include "app/CommandIds.h"

class TDoc;

bool CellCommandCarried(TCommandId id);
// False for an id it does not run.
bool ExecuteCellCommandOn(TDoc &doc, TCommandId id);
// 0 when the selection can be merged, else the reason Merge Cells is disabled.
uint8_t MergeCellsDisabledReason(const TDoc &doc);
