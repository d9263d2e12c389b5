/*
 * Turns table command ids into operations on the rows and cells that the selection or the caret
 * touches. Changes to cells and header rows follow one pattern: the touched rows are collected,
 * their records copied, the copies edited, and the whole set handed to one format operation, so
 * the document's own records are not written directly here. Selecting a part of the table changes
 * the caret, the anchor and the selection instead. Gridlines are a view option and not a document
 * property, which is why that command is handled before a target document is looked for.
 */
#include "app/commands/format/TableCommands.h"

#include "app/commands/format/CellCommands.h"
#include "app/commands/format/TableDialogCommands.h"
#include "app/core/EnabledRuleContext.h"
#include "app/core/RunningSession.h"
#include "app/core/TCommandManager.h"
#include "app/dialogs/TableConversionDialogs.h"
#include "app/program/ProgramOptions.h"
#include "document/DocumentSettings.h"
#include "document/OperationDispatcher.h"
#include "document/TCharAttrs.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TTableRowFormat.h"
#include "document/tables/TableQueries.h"
#include "document/tables/TouchedTableCells.h"
#include "document/view/CaretHost.h"
#include "editing/tables/TableOperations.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace {

constexpr TCommandId kCmdSelectColumn = kCmdSelectCell + 1;
constexpr TCommandId kCmdSelectRow = kCmdSelectCell + 2;
constexpr int kAlignmentsPerRow = 3;

// Sends one format operation for all the rows. Rows and records run in parallel, so records[i]
// must be the new record of rows[i]. rows must not be empty, because the anchor is the first
// paragraph of its first row.
void RunFormatRows(TDoc &doc, const std::vector<TouchedRow> &rows, std::vector<TTableRow> records,
                   int32_t alignment)
{
    TFormatRowsParams params;
    for (const TouchedRow &row : rows)
        params.Rows.push_back(row.Row);
    params.NewRecords = std::move(records);
    params.Alignment = alignment;
    params.Anchor = rows.front().First;
    Perform(doc, TFormatRowsRequest{std::move(params)});
}

// Copies of the touched rows' records with every touched cell changed; then ocFormatRows
// with the paragraphs' alignment (-1 none).

void ChangeTouchedCells(TDoc &doc, const std::function<void(TTableCell &cell)> &change,
                        int32_t alignment)
{
    const std::vector<TouchedRow> rows = TouchedRows(doc);
    std::vector<TTableRow> records;
    for (const TouchedRow &row : rows)
        records.push_back(*doc.TableRow(row.Row));
    // The visitor gives the row as an index into rows, which is also the index of its copy in
    // records.
    VisitTouchedCells(doc, rows, [&records, &change](size_t row, int32_t cell) {
        change(records[row].Cells[cell]);
    });
    RunFormatRows(doc, rows, std::move(records), alignment);
}

// The touched cells take the vertical alignment, their paragraphs the horizontal one.
void AlignCells(TDoc &doc, TCommandId id)
{
    // The alignment ids run through a grid three columns wide: an offset of 5 gives vertical
    // alignment 5 / 3 = 1 and horizontal alignment 5 % 3 = 2.
    const int k = static_cast<int>(id - kCmdFirstCellAlignment);
    ChangeTouchedCells(
        doc, [k](TTableCell &cell) { cell.VerticalAlignment = k / kAlignmentsPerRow; },
        k % kAlignmentsPerRow);
}

// The cells the selection touches (or the caret's cell) take the shading colour; -1 takes
// it away.
void ShadeCells(TDoc &doc, int32_t color)
{
    ChangeTouchedCells(
        doc,
        [color](TTableCell &cell) { cell.Background = color == -1 ? kNoCellBackground : color; },
        -1);
}

// Tells whether the rows can become header rows: they must be adjacent and begin at the table's
// first row or directly below a header row. rows must not be empty.
bool RowsFollowFromTopOrHeader(const TDoc &doc, const std::vector<TouchedRow> &rows)
{
    // Adjacent means no paragraph in between: if one row ends at paragraph 7, the next must start
    // at 8.
    for (size_t r = 1; r < rows.size(); ++r)
        if (rows[r].First != rows[r - 1].End + 1)
            return false;
    TTextRange table;
    GetTableRange(doc, rows.front().First, table);
    if (rows.front().First == table.Start.Par)
        return true;
    // The paragraph before the first touched row belongs to the row above, since the table's first
    // row was dealt with already.
    const TTableRow *above = GetTableRow(doc, rows.front().First - 1);
    return above && above->HeaderRow;
}

void RepeatAsHeaderRows(TDoc &doc)
{
    const std::vector<TouchedRow> rows = TouchedRows(doc);
    const bool allHeaders = std::all_of(rows.begin(), rows.end(), [&doc](const TouchedRow &row) {
        return doc.TableRow(row.Row)->HeaderRow != 0;
    });
    // One value goes to every touched row. A mixed selection that qualifies becomes all headers; a
    // selection of headers only is cleared, and so is one that does not follow from the top.
    const uint8_t value = RowsFollowFromTopOrHeader(doc, rows) && !allHeaders ? 1 : 0;
    std::vector<TTableRow> records;
    for (const TouchedRow &row : rows) {
        records.push_back(*doc.TableRow(row.Row));
        records.back().HeaderRow = value;
    }
    RunFormatRows(doc, rows, std::move(records), -1);
}

// Makes the ranges, of which there must be at least one, the selection. A single range goes
// through SetSelectionRange; several are assigned directly, so the caret and the selection state
// have to be updated separately. In both cases the anchor then moves to the start of the first
// range.
void ShowSelection(TDoc &doc, const TCompoundFragment &ranges)
{
    DocSelection selection(doc);
    if (ranges.Count() == 1) {
        selection.SetSelectionRange(*ranges.GetRange(0), 0);
    } else {
        doc.Selection().Assign(ranges);
        doc.Caret = ranges.Active()->End;
        selection.UpdateSelectionState();
    }
    if (HasSelection(doc))
        doc.Anchor = doc.Selection().GetRange(0)->Start;
    selection.ScrollSelectionIntoView();
    GetCaretHost().RecreateCaret(doc);
}

void SelectTablePart(TDoc &doc, TCommandId id)
{
    const int32_t par = doc.Caret.Par;
    TTextRange range, table;
    GetTableRange(doc, par, table);
    std::unique_ptr<TCompoundFragment> ranges;
    if (id == kCmdSelectColumn) {
        // A column is gathered by the bounds of the caret's cell, not by a cell index, and can
        // come out as several ranges.
        const TPoint bounds = GetCellBounds(doc, par);
        ranges = GetCellBlockFragment(doc, table, kAllTableRows, 0, bounds.x, bounds.y);
    } else {
        if (id == kCmdSelectCell)
            GetCellRange(doc, par, range);
        else if (id == kCmdSelectRow)
            GetRowRange(doc, par, range);
        else
            range = table;
        ranges = FragmentFromRange(range);
    }
    if (ranges->Count() > 0) {
        StateFlagScope scope(doc, {sfCrossCellRows});
        ShowSelection(doc, *ranges);
    }
    ReleaseFragment(std::move(ranges));
}

void ToggleGridlines()
{
    // Flips this one bit and leaves the other view flags as they are.
    GetOptionsHolder().View.Flags ^= static_cast<int32_t>(kViewFlagGridlines);
    ApplyOptionsToLayers();
    RefreshAllDocumentWindows();
}

} // namespace

bool TableCommandCarried(TCommandId id)
{
    return IdOneOf(id, {kCmdInsertRowsAbove, kCmdInsertRowsBelow, kCmdInsertColumnsToTheLeft,
                        kCmdInsertColumnsToTheRight, kCmdGridlines, kCmdRepeatAsHeaderRow,
                        kCmdConvertTableToText}) ||
           IdIn(id, {{kCmdSelectCell, kCmdSelectTable},
                     {kCmdFirstCellAlignment, kCmdLastCellAlignment}}) ||
           CellCommandCarried(id) || TableDialogCommandCarried(id);
}

bool ExecuteTableCommandOn(TDoc &doc, TCommandId id)
{
    // Comes first because a table can also be inserted outside a table, where the test below
    // refuses everything else.
    if (id == kCmdInsertTable)
        return ExecuteTableDialogCommand(doc, id);
    if (id == kCmdGridlines || !TableCommandCarried(id) || !InDocumentTable(doc))
        return false;
    if (TableDialogCommandCarried(id))
        return ExecuteTableDialogCommand(doc, id);
    if (CellCommandCarried(id))
        return ExecuteCellCommandOn(doc, id);
    switch (id) {
    case kCmdInsertRowsAbove:
        return Perform(doc, TInsertRowsAboveRequest{});
    case kCmdInsertRowsBelow:
        return Perform(doc, TInsertRowsBelowRequest{});
    case kCmdInsertColumnsToTheLeft:
        return Perform(doc, TInsertColumnsLeftRequest{});
    case kCmdInsertColumnsToTheRight:
        return Perform(doc, TInsertColumnsRightRequest{});
    case kCmdRepeatAsHeaderRow:
        RepeatAsHeaderRows(doc);
        return true;
    case kCmdConvertTableToText:
        return RunConvertTableToText(doc);
    default:
        break;
    }
    if (IdIn(id, {{kCmdFirstCellAlignment, kCmdLastCellAlignment}}))
        AlignCells(doc, id);
    else
        SelectTablePart(doc, id);
    return true;
}

bool ExecuteTableCommand(TCommandId id)
{
    if (id == kCmdGridlines) {
        ToggleGridlines();
        return true;
    }
    TDoc *doc = GetCommandTargetDoc();
    return doc && ExecuteTableCommandOn(*doc, id);
}

// data must point to an int32_t that holds the colour, or -1 for no shading. Outside a table
// nothing happens.
void ExecuteObjectValueCommand(TCommandId id, void *data)
{
    TDoc *doc = GetCommandTargetDoc();
    if (doc == nullptr || data == nullptr || id != kCmdCellShadingValue || !InDocumentTable(*doc))
        return;
    ShadeCells(*doc, *static_cast<const int32_t *>(data));
}

bool CanRepeatAsHeaderRows(const TDoc &doc)
{
    if (!InDocumentTable(doc))
        return false;
    const std::vector<TouchedRow> rows = TouchedRows(doc);
    // One header row among them is enough, so that the command stays available to take the mark
    // away again.
    return !rows.empty() && (std::any_of(rows.begin(), rows.end(),
                                         [&doc](const TouchedRow &row) {
                                             return doc.TableRow(row.Row)->HeaderRow;
                                         }) ||
                             RowsFollowFromTopOrHeader(doc, rows));
}

int TableCommandState(TCommandId id)
{
    if (id == kCmdGridlines)
        return (GetOptionsHolder().View.Flags & kViewFlagGridlines) ? 1 : 0;
    if (id != kCmdRepeatAsHeaderRow)
        return -1;
    TDoc *doc = GetCommandTargetDoc();
    if (!doc || !IsCommandEnabled(id))
        return 0;
    const std::vector<TouchedRow> rows = TouchedRows(*doc);
    const auto headers = std::count_if(rows.begin(), rows.end(), [doc](const TouchedRow &row) {
        return doc->TableRow(row.Row)->HeaderRow != 0;
    });
    // An empty list of rows gives 0, as the test for no headers comes first; 1 header among 3 rows
    // gives 2.
    return headers == 0 ? 0 : size_t(headers) == rows.size() ? 1 : 2;
}
