#pragma once
// "w:sectPr" into the document's last section: columns, notes, headers and footers, line
// numbers, margins, page numbers, page size and the break kind of the section before.
#include "wordformats/docx/TDocxReadState.h"

void DocxReadSectionProps(TXML *sectPr, TDocxReadState &state);
