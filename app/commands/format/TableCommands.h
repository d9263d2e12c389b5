#pragma once
// The table commands that run the table operations on the command target document: rows
// and columns inserted, the caret's cell, column, row or table selected, the cells'
// alignment, header rows and the gridlines.
#include "app/core/CommandIds.h"

class TDoc;

// False for an id it does not run.
bool ExecuteTableCommand(TCommandId id);
bool ExecuteTableCommandOn(TDoc &doc, TCommandId id);
bool TableCommandCarried(TCommandId id);
constexpr int kObjectValueSubBand = 5;
void ExecuteObjectValueCommand(TCommandId id, void *data);
// 16100: 1 with gridlines shown; 16190: 1 when every row of the selection repeats as a
// header row, 2 when some do; -1 for other ids.
int TableCommandState(TCommandId id);
// The rows of the selection (or the caret's) follow one another from the table's top or
// right after a header row, or one of them already is a header row.
bool CanRepeatAsHeaderRows(const TDoc &doc);
