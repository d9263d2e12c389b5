/*
 * Gives Enter and Tab their table meaning when the caret's paragraph is in a table, and reports
 * other cases as unhandled. Enter describes the new row in the document's table marker, which the
 * insert operation then works from; Tab either moves the caret or runs the tab-step operation.
 */
#include "docwindow/keys/TableContextKeys.h"

#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/selection/SelectionQueries.h"
#include "document/tables/TableQueries.h"
#include "editing/tables/TableOperations.h"
#include "platform/keyboard/VirtualKeys.h"

using namespace platform;

namespace {

// The marker of a row inserted after the caret's row.
void MarkRowAfterCaret(TDoc &doc)
{
    TTableInsertMarker &marker = doc.TableMarker;
    marker = {};
    marker.Kind = tmkRow;
    marker.Anchor = doc.Caret.Par;
    marker.RowToCopy = GetTableRowHandle(doc, doc.Caret.Par);
    const int32_t next = doc.Caret.Par + 1;
    // RowBefore keeps its cleared value when no paragraph of the same table follows.
    if (next < doc.ParagraphCount() && IsParInTable(doc, next) &&
        InSameTable(doc, next, doc.Caret.Par))
        marker.RowBefore = GetTableRowHandle(doc, next);
}

} // namespace

bool HandleTableContextKey(TDoc &doc, uint8_t shift, uint8_t key)
{
    if (!IsParInTable(doc, doc.Caret.Par))
        return false;
    if (key == VK_RETURN && !HasSelection(doc) && IsRowEndPar(doc, doc.Caret.Par)) {
        // The marker must be filled first, since the request itself carries no position.
        MarkRowAfterCaret(doc);
        Perform(doc, TInsertAtTableMarkerRequest{});
        return true;
    }
    if (key != VK_TAB || (shift & (kShiftStateCtrl | kShiftStateAlt)) != 0)
        return false;
    if (shift & kShiftStateShift)
        MoveToAdjacentCell(doc, doc.Caret.Par);
    else
        Perform(doc, TTableTabStepRequest{});
    return true;
}
