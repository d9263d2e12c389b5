#pragma once
// The DOC writer's fonts: "Times New Roman" and "Symbol" as fonts 0 and 1, then every
// font the document uses in the order of the font registry, and the font table.
#include "wordformats/doc/DocWriteState.h"

void DocAssignFontNumbers(TDocWriter &writer);
// The number of the font a SYMBOL field's code names, -1 when it is not in the table.
int32_t DocSymbolFontNumber(const TDocWriter &writer, std::u16string_view face);
void DocWriteFontTable(TDocWriter &writer);
