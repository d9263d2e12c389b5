// Tab and Shift+Tab in a table: to the next or previous cell, the cell's text selected;
// Tab in the table's last cell appends a row. A merged-away cell is entered as the cell
// that covers it, and the document remembers from which row, so the next step goes on
// from there.
#include "document/PostEditLayout.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/tables/TTableRowFormat.h"
#include "document/tables/TableQueries.h"
#include "editing/tables/TableOperations.h"
#include "editing/tables/TableRowText.h"

namespace {

constexpr int32_t kScrollCaretMode = 4;

// The remembered row below a merge start the user entered it from.
int32_t StepOrigin(TDoc &doc, int32_t par)
{
    const TCellNavigation &nav = doc.CellNavigation;
    TTextRange cell;
    GetCellRange(doc, par, cell);
    if (nav.OriginPar == cell.Start.Par && nav.MergedPar >= 0 &&
        nav.MergedPar < doc.ParagraphCount() && InSameTable(doc, par, nav.MergedPar))
        return nav.MergedPar;
    return par;
}

// The cell after (or before) the one holding par in table order; -1 past the table's ends.
int32_t NeighbourCell(const TDoc &doc, int32_t par, bool forward)
{
    TTextRange cell, table;
    GetCellRange(doc, par, cell);
    GetTableRange(doc, par, table);
    if (forward) {
        int32_t next = cell.End.Par + 1;
        if (next <= table.End.Par && IsRowEndPar(doc, next))
            ++next;
        return next <= table.End.Par ? next : -1;
    }
    int32_t previous = cell.Start.Par - 1;
    if (previous >= table.Start.Par && IsRowEndPar(doc, previous))
        --previous;
    if (previous < table.Start.Par)
        return -1;
    GetCellRange(doc, previous, cell);
    return cell.Start.Par;
}

// A merged-away target becomes the cell that covers it; the row it was entered from is
// remembered.
int32_t EnterTarget(TDoc &doc, int32_t target)
{
    if (!IsParInMergedCell(doc, target)) {
        // Entered on its own row: nothing to go on from.
        doc.CellNavigation = {};
        return target;
    }
    const int32_t origin = GetMergeOriginPar(doc, target);
    doc.CellNavigation = {origin, target};
    return origin;
}

// An empty cell gets the caret at its start; else its text without the cell mark is
// selected, the caret at the start.
TTextRange CellTextRange(const TDoc &doc, int32_t first)
{
    TTextRange cell;
    GetCellRange(doc, first, cell);
    cell.End.Offset = doc.ParagraphAt(cell.End.Par)->Length() - 1;
    return cell;
}

// Moving between cells records nothing, so the selection is set here, not left to the
// update after an edit.
void SelectCell(TDoc &doc, int32_t first)
{
    const TTextRange range = CellTextRange(doc, first);
    {
        StateFlagScope scope(doc, {sfNoSelectionRepaint});
        DocSelection(doc).SetSelection(range.Start.Par, range.Start.Offset, range.End.Par,
                                       range.End.Offset, 0);
    }
    doc.Caret = range.Start;
    if (HasPostEditLayout()) {
        GetPostEditLayout().ScrollCaretIntoView(doc, kScrollCaretMode);
        GetPostEditLayout().Paint(doc, {});
    }
}

// The target of a step from par; -1 when there is none.
int32_t StepTarget(TDoc &doc, int32_t par, bool forward)
{
    int32_t target = NeighbourCell(doc, StepOrigin(doc, par), forward);
    // A merged-away cell that is its own origin (nothing above covers it) is stepped over.
    for (int32_t guard = doc.ParagraphCount(); target >= 0 && guard > 0; --guard) {
        const int32_t entered = EnterTarget(doc, target);
        if (!IsParInMergedCell(doc, entered))
            return entered;
        target = NeighbourCell(doc, entered, forward);
    }
    return -1;
}

bool InLastCell(const TDoc &doc, int32_t par)
{
    TTextRange cell, table;
    GetCellRange(doc, par, cell);
    GetTableRange(doc, par, table);
    return cell.End.Par + 1 == table.End.Par || cell.End.Par == table.End.Par;
}

} // namespace

void TableTabStep(TDoc &doc, int32_t par)
{
    if (!IsParInTable(doc, par))
        return;
    const int32_t from = StepOrigin(doc, par);
    if (InLastCell(doc, from)) {
        AppendRowAfterTable(doc, from);
        return;
    }
    const int32_t target = StepTarget(doc, par, true);
    if (target >= 0)
        SelectCell(doc, target);
}

void MoveToAdjacentCell(TDoc &doc, int32_t par)
{
    if (!IsParInTable(doc, par))
        return;
    const int32_t target = StepTarget(doc, par, false);
    if (target >= 0)
        SelectCell(doc, target);
}
