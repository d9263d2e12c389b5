#pragma once
// Fields of ODT text (page numbers, document information, dates, the file name, the
// table of contents and chapter references) and the meta data of meta.xml.
#include "wordformats/odt/TOdtReadState.h"

// The field or meta-data element of that keyword; other keywords are skipped.
void OdtReadFieldOrMeta(TXML *element, int32_t keyword, TOdtReadState &state);
// Elements outside the keyword table whose content is read all the same: the shown text of
// variables and expressions, and the generated indexes other than the table of contents.
bool OdtReadsUnlistedElement(std::string_view name);
