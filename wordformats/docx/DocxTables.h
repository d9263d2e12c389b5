#pragma once
// Tables: rows built from "w:tbl", "w:tr" and "w:tc" with table properties, table styles
// and their conditional formatting, the grid and cell properties. Only the outermost table
// is built; a nested table's paragraphs join the enclosing cell.
#include "wordformats/docx/DocxBody.h"

void DocxReadTable(TXML *table, TDocxContentState &content, TDocxReadState &state);
void DocxReadRow(TXML *tr, TDocxContentState &content, TDocxReadState &state);
void DocxReadCell(TXML *tc, TDocxContentState &content, TDocxReadState &state);
// The element's "w:cnfStyle" joined to the accumulated conditional-formatting string.
void DocxMergeCnfStyle(TXML *element, TDocxReadState &state);
// The conditional elements that apply, then the table styles from the last to the first;
// callers apply them from the last element to the first.
std::vector<TXML *> DocxConditionalStyles(const TDocxReadState &state);
// "w:type" "dxa": value := "w:w" when a number; "nil": 0; otherwise unchanged.
void DocxReadWidth(const TXML *element, int32_t &value);
