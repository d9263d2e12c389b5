#pragma once
// Tables in RTF: the row definition written before the first paragraph of a row (or of
// the saved range), and the cell end, which closes the row when the range ends there.
#include "files/rtf/TRtfWriterState.h"

#include <cstdint>

// Nothing unless the table widths are fixed for the save and paragraph i starts a row
// (or the range) in a table. A row cut by the range's start is shifted to its left edge.
void RtfWriteRowDefinition(TRtfWriterState &state, int32_t i);
void RtfWriteCellEnd(TRtfWriterState &state);
