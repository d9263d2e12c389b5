#pragma once
// A table as a table element whose column grid is the set of all cell boundaries.
#include "files/html/THtmlWriteState.h"

// Writes the table that begins at the current paragraph and moves behind it.
void WriteHtmlTable(THtmlWriteState &state);
