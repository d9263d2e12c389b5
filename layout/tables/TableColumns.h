#pragma once
// Column widths and shared borders of a table's rows, resolved before its cells are
// placed. The result lives in the row records (the edges, the borders' effective and
// collapsed widths) and is kept while no row changed.
#include "foundation/HandleTable.h"

#include <cstdint>
#include <vector>

class TDoc;
struct TTableRow;

// A row of a table with the paragraphs it spans.
struct TableRowInfo
{
    ObjectHandle Handle = kNoHandle;
    TTableRow *Record = nullptr;
    int32_t First = 0; // first paragraph of its first cell
    int32_t End = 0;   // its row-end paragraph
};

// Resolves the rows for width; answers the border width below the last row.
int32_t ResolveTableColumns(int32_t width, const std::vector<TableRowInfo> &rows);

// Every row of the document resolves its columns again at its next layout (after edits
// that change rows' records).
void ClearTableColumnCaches(TDoc &doc);
