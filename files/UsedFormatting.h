#pragma once
// The marking pass run before every RTF, DOC and DOCX writer: which colours the file's
// tables must hold.
#include "files/TSaveContext.h"

struct TBorderLine;

// Index 0 of the used colours is always the automatic colour; the others follow in the
// order in which they are first met, each once.
void MarkUsedFormatting(TSaveContext &context);
// The colour of each line of the program-wide border set that has a line.
void MarkBorderSetColours(int32_t borderSet, TSaveContext &context);
void MarkBorderLineColour(const TBorderLine &line, TSaveContext &context);
