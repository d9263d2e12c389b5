#pragma once
// A table is a run of paragraphs of one story with the in-table flag set. Each cell ends
// with a cell mark (character 4) and each row with a row-end paragraph holding only the
// row-end mark (character 5), whose code value is the row's TTableRow handle. These
// queries turn a paragraph index into its cell, row and table.
#include "document/TTextPos.h"
#include "foundation/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

class TDoc;
class TCompoundFragment;
struct TTableRow;

// The bounds of a cell that does not exist (a row-end paragraph).
constexpr int32_t kNoCellBound = 0x3FFFFFFF;
// The first-row argument of GetCellBlockFragment that takes every row.
constexpr int32_t kAllTableRows = INT32_MIN;

bool IsParInTable(const TDoc &doc, int32_t i);
bool IsRowEndPar(const TDoc &doc, int32_t i);
// The paragraph ends with a cell mark: the last paragraph of its cell.
bool EndsCell(const TDoc &doc, int32_t i);
// The paragraph ends with a cell mark or is a row-end paragraph.
bool EndsCellOrRow(const TDoc &doc, int32_t i);
bool InSameCell(const TDoc &doc, int32_t a, int32_t b);
bool InSameTable(const TDoc &doc, int32_t a, int32_t b);
// Whether any paragraph of the document lies in a table.
bool HasTableRows(const TDoc &doc);

// The paragraph must lie in a table.
void GetCellRange(const TDoc &doc, int32_t i, TTextRange &range);
// The cell n cells after the one whose first paragraph is first (n = 0: that cell).
void GetCellRangeAfter(const TDoc &doc, int32_t first, int32_t n, TTextRange &range);
void GetRowRange(const TDoc &doc, int32_t i, TTextRange &range);
TTableRow *GetTableRow(const TDoc &doc, int32_t i);
// The handle of the paragraph's row (the row-end code's value); kNoHandle when none.
int32_t GetTableRowHandle(const TDoc &doc, int32_t i);
int32_t GetCellIndex(const TDoc &doc, int32_t i);
// x: the cell's left boundary, y: its right edge; both kNoCellBound past the last cell.
TPoint GetCellBounds(const TDoc &doc, int32_t i);
void GetTableRange(const TDoc &doc, int32_t i, TTextRange &range);
// The table's rows in order; range receives the table's range.
std::vector<TTableRow *> GetTableRows(const TDoc &doc, int32_t i, TTextRange &range);
// The number of the paragraph's row within its table, 0 for the first row.
int32_t GetRowNumber(const TDoc &doc, int32_t i);

// Sorted row left edges and cell right edges of the table (rows: nullptr for the
// table's own); with merge, values less than 4 twips apart merge into the more
// frequent one (the earlier on a tie).
std::vector<int32_t> GetTableColumnEdges(const TDoc &doc, int32_t par,
                                         const std::vector<TTableRow *> *rows, bool merge);
// One range per cell of rows firstRow..lastRow (kAllTableRows: every row) of the table
// that lies within the edges x1..x2.
std::unique_ptr<TCompoundFragment> GetCellBlockFragment(const TDoc &doc, const TTextRange &table,
                                                        int32_t firstRow, int32_t lastRow,
                                                        int32_t x1, int32_t x2);
