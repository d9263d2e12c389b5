#pragma once
// The stylesheet and the list tables of an RTF file.
#include "files/rtf/TRtfWriterState.h"

void RtfWriteStyleSheet(TRtfWriterState &state);
void RtfWriteListTables(TRtfWriterState &state);
