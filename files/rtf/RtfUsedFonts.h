#pragma once
// What the RTF header tables must hold beside the colours: the fonts the document uses
// with the character sets of their non-ASCII text, and the lists its paragraphs and
// styles refer to, in list order.
#include "files/rtf/TRtfWriterState.h"

void RtfMarkUsedFontsAndLists(TRtfWriterState &state);
