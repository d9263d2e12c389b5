#pragma once
// The operations that change a table's cell structure while keeping its text: merging and
// splitting cells (ocMergeCells and ocSplitCells), splitting the table (ocSplitTable), deleting
// cells, rows or the table (ocDeleteTableCells) and giving rows one height or cells equal widths
// (ocMakeRowsEqualHeight and ocMakeColumnsEqualWidth). Like the other
// table operations they change row records only through FormatRows and FormatRow and text
// only through recorded operations, so each is one undo step, and each ends with the
// table clean-up.
#include "document/TOperationCode.h"
#include "document/tables/TTableRow.h"

#include <cstdint>
#include <vector>

class TDoc;

// Modes of DeleteTableCells (ocDeleteTableCells); the table selection extents 1-3 are passed as
// modes.
enum : uint8_t
{
    dcmShiftUp = 0,
    dcmShiftLeft = 1,
    dcmDeleteRows = 2,
    dcmDeleteTable = 3,
};

struct TMergeCellsRequest
{
    static constexpr TOperationCode kCode = ocMergeCells;
};

struct TSplitTableRequest
{
    static constexpr TOperationCode kCode = ocSplitTable;
};

struct TDeleteTableCellsRequest
{
    static constexpr TOperationCode kCode = ocDeleteTableCells;
    uint8_t Mode = dcmShiftLeft;
};

struct TMakeColumnsEqualWidthRequest
{
    static constexpr TOperationCode kCode = ocMakeColumnsEqualWidth;
};

// The split counts of ocSplitCells, each 1..63.
struct SplitCounts
{
    int32_t Columns = 2;
    int32_t Rows = 1;
};

// Per row of a table, from the layout: heights summed over the pages the row has a piece on.
struct TRowMeasure
{
    int32_t LaidOutHeight = 0;
    int32_t ContentHeight = 0; // the tallest cell's line heights
    int32_t Pieces = 0;
};

void RegisterTableSurgeryOperations();

void MergeCells(TDoc &doc);
// The counts kept in the program options ("TblData" bytes 1 and 2); 1 by 1 reads as 2 by 1.
SplitCounts StoredSplitCounts();
void StoreSplitCounts(const SplitCounts &counts);
// False, after telling why, when a row would get more than 63 cells; nothing changes then.
bool SplitCells(TDoc &doc, const SplitCounts &counts);
void SplitTable(TDoc &doc);
void DeleteTableCells(TDoc &doc, uint8_t mode);
void MakeRowsEqualHeight(TDoc &doc);
uint8_t MakeColumnsEqualWidth(TDoc &doc);

// The first paragraph of every cell the selection covers (the caret's cell without one).
std::vector<int32_t> GetSelectedCellRanges(const TDoc &doc);
// The rows of the table holding par, in order; the document is paginated first when the
// table is not laid out.
std::vector<TRowMeasure> MeasureTableRows(TDoc &doc, int32_t par);
// The height of the laid-out cell box holding par's first line; 0 when not laid out.
int32_t LaidOutCellHeight(const TDoc &doc, int32_t par);
