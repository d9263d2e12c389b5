#pragma once
// What the table operations share: the rows of a table as paragraph spans with their
// record handles, the first paragraphs of a row's cells, and the text of a new row in the
// insertion format (one empty paragraph per cell, then the row-end paragraph).
#include "document/TCharAttrs.h"
#include "document/TParAttrs.h"
#include "document/TTextPos.h"
#include "document/tables/TTableRow.h"
#include "foundation/HandleTable.h"
#include "foundation/TMemory.h"

#include <cstdint>
#include <vector>

class TDoc;

struct TableRowSpan
{
    int32_t First = 0; // the row's first paragraph
    int32_t End = 0;   // its row-end paragraph
    ObjectHandle Row = kNoHandle;
};

TableRowSpan RowSpanOf(const TDoc &doc, int32_t par);
// The rows of par's table, in order.
std::vector<TableRowSpan> TableRowSpans(const TDoc &doc, int32_t par);
// The first paragraph of each cell of the row, then the row-end paragraph.
std::vector<int32_t> CellStarts(const TDoc &doc, const TableRowSpan &row);

// The look of one empty cell paragraph of a new row.
struct NewCellFormat
{
    TCharAttrs Chars;
    TParAttrs Par;
};

// Appends one row: an empty paragraph per cell, then the row-end paragraph of row with
// the row-end format (its character codes only when rowEndChars is given).
void AppendNewRowText(TMemory &buffer, const std::vector<NewCellFormat> &cells, ObjectHandle row,
                      const TCharAttrs *rowEndChars, const TParAttrs &rowEndPar);
// The format of the cell whose first paragraph is first: the character format at its
// start and its paragraph's format.
NewCellFormat CellFormatAt(TDoc &doc, int32_t first);
// Appends one empty cell paragraph; its character codes restate only what differs from the
// default format every paragraph starts in.
void AppendCellParagraph(TMemory &buffer, const NewCellFormat &cell);
// Inserts text holding parEnds whole paragraphs at the start of paragraph par, the typing
// format taken there; returns the insertion position.
TTextPos InsertParagraphsText(TDoc &doc, const TMemory &text, int32_t par, int32_t parEnds);
// A copy of the row's record kept as a new row of the document.
ObjectHandle AddRowCopy(TDoc &doc, const TTableRow &record);

// The row of the table holding par whose handle is row; nullptr when none.
const TableRowSpan *FindRowSpan(const std::vector<TableRowSpan> &rows, ObjectHandle row);
// The first paragraph after the table holding par; -1 when the story ends with the table.
int32_t ParAfterTable(const TDoc &doc, int32_t par);
// A new row with record, its cells' formats and its row-end format, inserted at the start
// of paragraph par; sets the post-edit caret there and asks to scroll it into view.
void InsertNewRow(TDoc &doc, const TTableRow &record, const std::vector<NewCellFormat> &cells,
                  const TCharAttrs *rowEndChars, const TParAttrs &rowEndPar, int32_t par);
// Every row the selection's ranges cover (the caret's row without a selection), in
// table order, each once.
std::vector<TableRowSpan> SelectedRows(TDoc &doc, const std::vector<TableRowSpan> &rows);
// The table paragraph operations start from: the selection's first, else the caret's.
int32_t SelectionTablePar(const TDoc &doc);

// ocInsertAtTableMarker with a column marker (TableColumnInsertion.cpp).
void InsertColumnAtMarker(TDoc &doc);
// Tab in a table's last cell: a copy of the last row without merges, every cell in the
// format of the cell holding cellPar (TableRowInsertion.cpp).
void AppendRowAfterTable(TDoc &doc, int32_t cellPar);
// ocInsertAtTableMarker's row: a copy of the marker's row to copy before its row before which to
// insert (a new last row without the copied merges); inside the table the copied merge flags stay,
// so a vertical merge runs on through the new row (TableRowInsertion.cpp).
void InsertMarkedRow(TDoc &doc);
// ocInsertCells shifting the selected cells down (TableCellShift.cpp).
void ShiftCellsDown(TDoc &doc);
