#pragma once
// Cells addressed by their row's handle and their index, as the table operations that move
// text between cells need them: indices of paragraphs shift with every move, the row
// handles and cell numbers do not.
#include "document/TInlineCode.h"
#include "document/tables/TTableRow.h"
#include "editing/tables/TableRowText.h"

#include <algorithm>
#include <cstdint>

class TDoc;

// The cell mark's kind for ReplaceSpecialChar.
constexpr auto kCellMarkKind = static_cast<uint8_t>(kCellEndChar);

// Paragraphs First .. End - 1 of one cell.
struct CellSpan
{
    int32_t First = 0;
    int32_t End = 0;
    int32_t Last() const { return End - 1; }
    int32_t Count() const { return End - First; }
};

inline int32_t CellsIn(const TTableRow &row)
{
    return std::clamp(row.CellCount, 0, kMaxTableCells);
}

// Cell k of the row with handle row in the table whose first paragraph is tableFirst.
CellSpan CellSpanOf(const TDoc &doc, int32_t tableFirst, ObjectHandle row, int32_t k);
// The cell holds only its cell mark.
bool IsEmptyCell(const TDoc &doc, const CellSpan &cell);
// The left boundary of cell k: the right edge of the cell before it or the row's left edge.
int32_t CellLeft(const TTableRow &row, int32_t k);
// The number of the row with this handle among rows; -1 when none.
int32_t RowIndexOf(const std::vector<TableRowSpan> &rows, ObjectHandle row);
// Deletes paragraphs first .. end - 1 whole.
void DeleteParagraphs(TDoc &doc, int32_t first, int32_t end);
// Empty cell paragraphs in the format of the cell starting at formatPar, inserted at the
// start of paragraph at.
void InsertEmptyCells(TDoc &doc, int32_t count, int32_t formatPar, int32_t at);
// An empty paragraph outside any table, in the format of formatPar, inserted at the start of
// paragraph at.
void InsertParagraphOutsideTable(TDoc &doc, int32_t formatPar, int32_t at);
