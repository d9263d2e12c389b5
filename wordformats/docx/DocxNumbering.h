#pragma once
// The numbering part: abstract definitions become the load's list definitions, numbering
// instances the document's lists.
#include "document/TAutoList.h"
#include "wordformats/docx/TDocxReadState.h"

void DocxReadNumbering(TDocxReadState &state);
// One "w:lvl" element into its level of the list.
void DocxReadListLevel(TAutoList &list, const TXML *lvl, TDocxReadState &state);
// "%1" to "%9" become the code units of the levels they name. A deeper level than the
// own one is kept: its number is what the label shows, as in a list read from RTF.
WideString DocxLevelText(std::u16string_view text);
