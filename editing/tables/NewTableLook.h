#pragma once
// The look of the rows of a new table when no neighbouring table gives one: the built-in
// row record or the user's template rows, chosen per row and per cell.
#include "document/tables/TTableRow.h"
#include "document/tables/TableTemplate.h"

#include <cstdint>
#include <vector>

// Every field 0 but the full relative width, 108-twip side margins, automatic shading and
// columns cells with unset edges and single borders.
TTableRow DefaultTableRow(int32_t columns);
// The template entry for item k of n: the first, the last, else the one at k clamped to
// the inner entries.
int32_t TemplateIndex(int32_t k, int32_t n, int32_t count);
void ApplyTemplateRow(TTableRow &row, const TTemplateRow &own, const TTemplateRow &first);
void ApplyTemplateCell(TTableCell &cell, const TTableCell &source);
// Row k of n with columns cells: the built-in record with the record fields of its template
// row and cells; no cell merged.
TTableRow NewRowLook(int32_t k, int32_t n, int32_t columns,
                     const std::vector<TTemplateRow> &templates);
