#pragma once
// What the RTF header tables must hold beside the colours: the fonts the document uses
// with the character sets of their non-ASCII text, and the lists its paragraphs and
// styles refer to, in list order.
#include "files/rtf/TRtfWriterState.h"

void RtfMarkUsedFontsAndLists(TRtfWriterState &state);

// The font a format's font attribute stands for: 0 is the program's default font.
int32_t RtfFaceOfFont(int32_t font);
