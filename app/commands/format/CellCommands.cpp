/*
 * Runs the commands that change a table's cells and works out why merging or distributing is
 * disabled. ExecuteCellCommandOn sends merge, split table and both distribute commands straight to
 * the operation dispatcher, while split and delete cells may ask the user first. Split counts and
 * the delete direction are stored between calls, and each dialog starts from the stored choice.
 * The reason functions answer 0 for an enabled command, else a code.
 */
#include "app/commands/format/CellCommands.h"

#include "app/core/EnabledRuleContext.h"
#include "app/dialogs/TableCellDialogs.h"
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TDoc.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TableGeometry.h"
#include "document/tables/TableSelection.h"
#include "editing/tables/TableRowText.h"
#include "editing/tables/TableSurgery.h"
#include "foundation/settings/TOptionsHolder.h"

#include <set>

namespace {

// "Flags" of section "General": Delete Cells shifts left.
constexpr int32_t kDeleteCellsShiftsLeft = 0x2000;

// Reasons of the disabled distribute commands.
constexpr uint8_t kReasonRowsApart = 47;
constexpr uint8_t kReasonOneRow = 48;
constexpr uint8_t kReasonSingleRowTable = 49;
// Given only when there is a selection; 51 to 53 come from examining the table at the caret.
constexpr uint8_t kReasonColumnsNotDistributable = 50;
constexpr uint8_t kReasonMergedCellCounts = 51;
constexpr uint8_t kReasonMergedEdges = 52;
constexpr uint8_t kReasonSingleCells = 53;

// Compares edges exactly, without tolerance. The loop is bounded by the cell count of a alone, so
// the caller makes sure first that both rows have equally many cells.
bool SameEdges(const TTableRow &a, const TTableRow &b)
{
    if (a.LeftEdge != b.LeftEdge)
        return false;
    for (int32_t k = 0; k < a.CellCount && k < kMaxTableCells; ++k)
        if (a.Cells[k].RightEdge != b.Cells[k].RightEdge)
            return false;
    return true;
}

// The rows holding selected cells, with their cell counts and how many are selected.
std::vector<SplitRowLoad> SplitLoad(const TDoc &doc)
{
    std::vector<SplitRowLoad> load;
    // No row ends at paragraph -1, so the first range opens an entry and load.back() below is
    // valid.
    int32_t lastRowEnd = -1;
    for (const int32_t first : GetSelectedCellRanges(doc)) {
        const TableRowSpan row = RowSpanOf(doc, first);
        // Only the previous row is remembered, so the cells of a row have to arrive one after
        // another. Two selected cells in a row of four, then one in a row of three, give {4, 2}
        // and {3, 1}.
        if (row.End != lastRowEnd) {
            const TTableRow *record = doc.TableRow(row.Row);
            load.push_back({record ? record->CellCount : 0, 0});
            lastRowEnd = row.End;
        }
        ++load.back().Selected;
    }
    return load;
}

void SplitCellsCommand(TDoc &doc)
{
    const std::optional<SplitCounts> counts =
        GetTableCellDialogs().AskSplitCounts(StoredSplitCounts(), SplitLoad(doc));
    if (!counts)
        return;
    // One by one splits nothing; the columns kept for the next time become 2.
    if (counts->Columns == 1 && counts->Rows == 1) {
        StoreSplitCounts({SplitCounts{}.Columns, 1});
        return;
    }
    // The request carries no counts, so they are stored before it is performed.
    StoreSplitCounts(*counts);
    Perform(doc, TSplitCellsRequest{});
}

void DeleteCellsCommand(TDoc &doc)
{
    // An extent other than tseNone becomes the delete mode unchanged, so the values of the two
    // enumerations must agree. The user is asked only for tseNone.
    uint8_t mode = GetTableSelectionExtent(doc);
    if (mode == tseNone) {
        int32_t &flags = GetOptionsHolder().General.Flags;
        const std::optional<uint8_t> chosen = GetTableCellDialogs().AskDeleteMode(
            (flags & kDeleteCellsShiftsLeft) ? uint8_t(dcmShiftLeft) : uint8_t(dcmShiftUp));
        if (!chosen)
            return;
        mode = *chosen;
        // Only this bit of the flags follows the choice; a mode other than shift left clears it,
        // and the next dialog then starts at shift up.
        flags =
            mode == dcmShiftLeft ? flags | kDeleteCellsShiftsLeft : flags & ~kDeleteCellsShiftsLeft;
    }
    Perform(doc, TDeleteTableCellsRequest{mode});
}

// Selected cells are distributed only as a block the operation can equalise row by row.
bool SelectedCellsFormABlock(const TDoc &doc)
{
    std::unique_ptr<TCompoundFragment> cells = GetSelectedCellsFragment(doc);
    const bool block = !IsFragmentEmpty(cells.get());
    ReleaseFragment(std::move(cells));
    return block;
}

} // namespace

bool CellCommandCarried(TCommandId id)
{
    return IdOneOf(id, {kCmdMergeCells, kCmdSplitCells, kCmdSplitTable, kCmdDeleteCells,
                        kCmdDistributeRowsEvenly, kCmdDistributeColumnsEvenly});
}

bool ExecuteCellCommandOn(TDoc &doc, TCommandId id)
{
    // A cancelled dialog still counts as run, while the direct requests return what Perform
    // reports.
    switch (id) {
    case kCmdMergeCells:
        return Perform(doc, TMergeCellsRequest{});
    case kCmdSplitCells:
        SplitCellsCommand(doc);
        return true;
    case kCmdSplitTable:
        return Perform(doc, TSplitTableRequest{});
    case kCmdDeleteCells:
        DeleteCellsCommand(doc);
        return true;
    case kCmdDistributeRowsEvenly:
        return Perform(doc, TMakeRowsEqualHeightRequest{});
    case kCmdDistributeColumnsEvenly:
        return Perform(doc, TMakeColumnsEqualWidthRequest{});
    default:
        return false;
    }
}

uint8_t DistributeRowsDisabledReason(const TDoc &doc)
{
    const int32_t par = SelectionStartOrCaret(doc).Par;
    const std::vector<TableRowSpan> rows = TableRowSpans(doc, par);
    // Without a selection the whole table is meant, so a second row is enough.
    if (!HasSelection(doc))
        return rows.size() > 1 ? 0 : kReasonSingleRowTable;
    std::set<size_t> touched;
    const TCompoundFragment &selection = doc.Selection();
    // A row is touched when it shares a paragraph with the range: a row of paragraphs 10 to 19 is
    // touched by 15 to 25, but not by 20 to 25.
    for (int32_t i = 0; i < selection.Count(); ++i) {
        const TTextRange &range = *selection.GetRange(i);
        for (size_t r = 0; r < rows.size(); ++r)
            if (rows[r].End >= range.Start.Par && rows[r].First <= range.End.Par)
                touched.insert(r);
    }
    if (touched.size() < 2)
        return kReasonOneRow;
    // The set is sorted and free of duplicates, so rows 2, 3, 4 give 4 - 2 + 1 = 3, its size; rows
    // 2 and 4 give 3 against a size of 2, which means a gap.
    return *touched.rbegin() - *touched.begin() + 1 == touched.size() ? 0 : kReasonRowsApart;
}

uint8_t DistributeColumnsDisabledReason(const TDoc &doc)
{
    if (HasSelection(doc))
        return SelectedCellsFormABlock(doc) ? 0 : kReasonColumnsNotDistributable;
    const std::vector<TableRowSpan> rows = TableRowSpans(doc, doc.Caret.Par);
    bool severalCells = false;
    for (size_t r = 0; r < rows.size(); ++r) {
        const TTableRow &row = *doc.TableRow(rows[r].Row);
        severalCells = severalCells || row.CellCount > 1;
        for (int32_t k = 0; k < row.CellCount && k < kMaxTableCells; ++k) {
            if (!row.Cells[k].MergeStart)
                continue;
            for (size_t below = r + 1; below < rows.size(); ++below) {
                const TTableRow &next = *doc.TableRow(rows[below].Row);
                // The cell below is found by its right edge, because its index may differ from k.
                const int32_t j = LastCellWithRightEdge(next, row.Cells[k].RightEdge);
                // The first row that does not continue the merge ends the walk; rows outside a
                // merge need not match.
                if (!IsMergedAwayCell(next, j))
                    break;
                // Tested before the edges, since SameEdges relies on equal counts.
                if (next.CellCount != row.CellCount)
                    return kReasonMergedCellCounts;
                if (!SameEdges(row, next))
                    return kReasonMergedEdges;
            }
        }
    }
    return severalCells ? 0 : kReasonSingleCells;
}

uint8_t MergeCellsDisabledReason(const TDoc &doc)
{
    TMergeCellsState state;
    GetMergeCellsState(doc, state);
    return state.CanMerge ? 0 : state.Reason;
}
