#pragma once
// The rows and cells of a table that the selection touches, or the caret's, as the table
// commands change them and the cell shading button shows them.
#include "foundation/HandleTable.h"

#include <cstdint>
#include <functional>
#include <vector>

class TDoc;

struct TouchedRow
{
    int32_t First, End;
    ObjectHandle Row;
};

// Every row of the table that the selection's ranges touch, or the caret's row.
std::vector<TouchedRow> TouchedRows(const TDoc &doc);
// Calls visit with the row's index in rows and the cell's index for every touched cell.
void VisitTouchedCells(const TDoc &doc, const std::vector<TouchedRow> &rows,
                       const std::function<void(size_t row, int32_t cell)> &visit);
// The selection starts, or the caret stands, in a table of the document.
bool InDocumentTable(const TDoc &doc);
// The shading the touched cells have in common (a merged-away cell counts only with a
// shading of its own); 0x80000000 when they differ or the caret is outside a table.
int32_t CommonCellShading(TDoc &doc);
