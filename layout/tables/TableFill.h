#pragma once
// Filling a table box (TBox.FillTable): the rows of the table at a range's start are
// placed one by one into a new table box, a cell box per cell and a row-end box per
// complete row. Rows split across pages, rows that may not split move whole, header
// rows repeat on every page the table continues on, and a vertically merged cell is
// one box that grows over its rows.
#include "document/TTextPos.h"
#include "layout/tables/TableColumns.h"

#include <cstdint>
#include <vector>

class TBox;
class TDoc;

// The paragraph lies in a table row that ends with its row-end paragraph.
bool StartsTableRow(const TDoc &doc, int32_t par);
// The rows of the table holding par, in order; table receives its range.
std::vector<TableRowInfo> ScanTableRows(const TDoc &doc, int32_t par, TTextRange &table);
// Places the table at the range start into box (a story box); returns fill flags and
// moves the range past the rows placed.
uint32_t FillTable(TBox &box, TTextRange &range);
