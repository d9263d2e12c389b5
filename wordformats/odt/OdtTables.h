#pragma once
// Tables: table:table read into the rows and cells of the table model, with the columns'
// widths, cells spanning columns and rows, covered cells and header rows.
#include "wordformats/odt/TOdtReadState.h"

// Rows of one read: every row is a record of 63 cells, so rows beyond this come in as
// plain paragraphs instead of exhausting memory.
constexpr int32_t kMaxOdtTableRows = 20000;
// A row repeated more often than this is read this often.
constexpr int32_t kMaxOdtRowRepeat = 100;

// The table's style may start a page. A table inside a table or a text box, or where
// tables are not allowed, is read as paragraphs, as the other readers read nested tables.
void OdtReadTable(TXML *table, TOdtReadState &state);
