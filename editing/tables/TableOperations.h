#pragma once
// The operations on whole tables, rows, columns and cells that the dispatcher runs (new
// tables, Tab, row formats, insertions of rows, columns and cells, alignment to the table
// above), the clean-up every table-changing operation runs at its end, and the steps
// between cells that Tab and Shift+Tab take. Row records change only through FormatRows
// and FormatRow, text only through recorded insertions and deletions, so each operation
// undoes and redoes as one step.
#include "document/TOperationCode.h"
#include "document/tables/TTableRow.h"
#include "document/tables/TTableRowFormat.h"

#include <cstdint>
#include <optional>
#include <vector>

class TDoc;
class TCompoundFragment;

// Modes of InsertCells (ocInsertCells).
enum : uint8_t
{
    icmShiftRight = 0,
    icmShiftDown = 1,
};

void RegisterTableOperations();

// records: one complete row record per new row, or nullptr for the template's look or
// the built-in one; followTable lets the table follow another table directly.
void InsertNewTable(TDoc &doc, int32_t rows, int32_t columns, const std::vector<TTableRow> *records,
                    bool followTable);
// Bit 0 of the result: rows were deleted. Nothing while an outer table operation runs.
uint8_t NormalizeTable(TDoc &doc, int32_t par);
// Aligns the table that starts at par to the table right above it.
void AdjustTableAboveCaret(TDoc &doc, int32_t par);

// ocInsertAtTableMarker: a row or a column at the document's table insertion marker.
void InsertAtTableMarker(TDoc &doc);
bool InsertRows(TDoc &doc, bool above);
// False when a row would exceed 63 cells (told unless checkOnly); with checkOnly nothing
// changes.
bool InsertColumns(TDoc &doc, bool left, const TCompoundFragment *cells, bool checkOnly);
void InsertCells(TDoc &doc, uint8_t mode);
// False, after telling why, when a row of the marker's table already holds 63 cells.
bool CanAddTableColumn(TDoc &doc);

// Tab: the next cell, a new row after the table's last cell.
void TableTabStep(TDoc &doc, int32_t par);
// Shift+Tab: the previous cell; records nothing.
void MoveToAdjacentCell(TDoc &doc, int32_t par);

// A new table at the caret; Records as InsertNewTable takes them.
struct TInsertNewTableRequest
{
    static constexpr TOperationCode kCode = ocInsertNewTable;
    int32_t Rows = 0;
    int32_t Columns = 0;
    const std::vector<TTableRow> *Records = nullptr;
};

// The rows' new records; Params.Alignment first goes to the paragraphs of the selection or
// of the caret's cell.
struct TFormatRowsRequest
{
    static constexpr TOperationCode kCode = ocFormatRows;
    std::optional<TFormatRowsParams> Params{}; // none changes nothing
};

struct TInsertRowsAboveRequest
{
    static constexpr TOperationCode kCode = ocInsertRowsAbove;
};

struct TInsertRowsBelowRequest
{
    static constexpr TOperationCode kCode = ocInsertRowsBelow;
};

struct TInsertColumnsLeftRequest
{
    static constexpr TOperationCode kCode = ocInsertColumnsLeft;
};

struct TInsertColumnsRightRequest
{
    static constexpr TOperationCode kCode = ocInsertColumnsRight;
};

// Tab in a table at the caret's paragraph.
struct TTableTabStepRequest
{
    static constexpr TOperationCode kCode = ocTableTabStep;
};

struct TInsertAtTableMarkerRequest
{
    static constexpr TOperationCode kCode = ocInsertAtTableMarker;
};

struct TInsertCellsRequest
{
    static constexpr TOperationCode kCode = ocInsertCells;
    uint8_t Mode = icmShiftRight;
};

// The table starting at Par aligned to the one above it; without Par the caret's.
struct TAdjustTableAboveCaretRequest
{
    static constexpr TOperationCode kCode = ocAdjustTableAboveCaret;
    std::optional<int32_t> Par{};
};
