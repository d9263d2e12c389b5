#pragma once
// The header of an RTF file beside the style and list tables: the font table, the colour
// table, the generator and information groups and the document settings.
#include "files/rtf/TRtfWriterState.h"

void RtfWriteFontTable(TRtfWriterState &state);
void RtfWriteColorTable(TRtfWriterState &state);
void RtfWriteGenerator(TRtfWriterState &state);
void RtfWriteInfo(TRtfWriterState &state);
void RtfWriteDocSettings(TRtfWriterState &state);
