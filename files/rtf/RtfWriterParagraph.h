#pragma once
// Writes one paragraph, or the part of it in the saved range, as RTF: its list text, the
// paragraph words that change, and its text with the character formats that change.
#include "files/rtf/TRtfWriterState.h"

#include <cstdint>

class TPar;

// start 0 and end -1 for the whole paragraph; end is exclusive.
void RtfWriteParagraph(TRtfWriterState &state, int32_t index, int32_t start, int32_t end);
void RtfWriteParagraph(TRtfWriterState &state, TPar &par, int32_t start, int32_t end);
