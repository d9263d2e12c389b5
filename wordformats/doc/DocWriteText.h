#pragma once
// The DOC writer's text: the saved range as one piece of 8-bit or UTF-16 text from FC
// 1536 on, its character and paragraph runs, the section list, and the piece table.
#include "wordformats/doc/DocWriteState.h"

// 8-bit when every character of the document, field codes included, has a byte in
// Windows-1252 (field codes: at most U+00FF); UTF-16 otherwise.
bool DocChooseUnicode(const TDoc &doc);

// Writes the main text of the saved range and everything collected while writing it:
// the FKP pages and their tables, the sections. ccpText goes into the FIB.
void DocWriteText(TDocWriter &writer);
// The piece table: one piece over all the text.
void DocWriteClx(TDocWriter &writer);
