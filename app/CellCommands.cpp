/*
 * Maps table command ids to document operations. Four of them go straight to the dispatcher and
 * return its result. Splitting cells asks the user first, deleting cells asks only when the
 * selection does not settle the mode, and both keep the answer for the next time and report true
 * even on cancel.
 */
#include "app/CellCommands.h"

#include "app/EnabledRuleContext.h"
#include "app/TableCellDialogs.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/TableSelection.h"
#include "foundation/TOptionsHolder.h"

namespace {

// "Flags" of section "General": Delete Cells shifts left.
constexpr int32_t kDeleteCellsShiftsLeft = 0x2000;

void SplitCellsCommand(TDoc &doc)
{
    const std::optional<SplitCounts> counts =
        GetTableCellDialogs().AskSplitCounts(StoredSplitCounts());
    if (!counts)
        return;
    // One by one splits nothing; the columns kept for the next time become 2.
    if (counts->Columns == 1 && counts->Rows == 1) {
        StoreSplitCounts({SplitCounts{}.Columns, 1});
        return;
    }
    // The counts are stored before the operation runs; ocSplitCells is called without them.
    StoreSplitCounts(*counts);
    Perform(doc, ocSplitCells);
}

void DeleteCellsCommand(TDoc &doc)
{
    // An extent other than tseNone is passed on as the delete mode itself, so both sets of values
    // must agree.
    uint8_t mode = GetTableSelectionExtent(doc);
    if (mode == tseNone) {
        // A reference, so the assignment below changes the stored option and the choice becomes
        // the next proposal.
        int32_t &flags = GetOptionsHolder().General.Flags;
        const std::optional<uint8_t> chosen = GetTableCellDialogs().AskDeleteMode(
            (flags & kDeleteCellsShiftsLeft) ? uint8_t(dcmShiftLeft) : uint8_t(dcmShiftUp));
        if (!chosen)
            return;
        mode = *chosen;
        // A mode other than shift left clears the bit, and the next dialog then proposes shift up.
        flags =
            mode == dcmShiftLeft ? flags | kDeleteCellsShiftsLeft : flags & ~kDeleteCellsShiftsLeft;
    }
    PerformWithArg(doc, ocDeleteTableCells, &mode);
}

} // namespace

bool CellCommandCarried(TCommandId id)
{
    return IdOneOf(id, {kCmdMergeCells, kCmdSplitCells, kCmdSplitTable, kCmdDeleteCells,
                        kCmdDistributeRowsEvenly, kCmdDistributeColumnsEvenly});
}

bool ExecuteCellCommandOn(TDoc &doc, TCommandId id)
{
    switch (id) {
    case kCmdMergeCells:
        return Perform(doc, ocMergeCells);
    case kCmdSplitCells:
        SplitCellsCommand(doc);
        return true;
    case kCmdSplitTable:
        return Perform(doc, ocSplitTable);
    case kCmdDeleteCells:
        DeleteCellsCommand(doc);
        return true;
    case kCmdDistributeRowsEvenly:
        return Perform(doc, ocMakeRowsEqualHeight);
    case kCmdDistributeColumnsEvenly:
        return Perform(doc, ocMakeColumnsEqualWidth);
    default:
        return false;
    }
}

uint8_t MergeCellsDisabledReason(const TDoc &doc)
{
    TMergeCellsState state;
    GetMergeCellsState(doc, state);
    return state.CanMerge ? 0 : state.Reason;
}
