#pragma once
// The DOC writer's fonts: "Times New Roman" and "Symbol" as fonts 0 and 1, then every
// font the document uses in the order of the font registry, and the font table.
#include "wordformats/doc/DocWriteState.h"

void DocAssignFontNumbers(TDocWriter &writer);
void DocWriteFontTable(TDocWriter &writer);
