#include "app/commands/edit/PasteCommandChoice.h"

#include "app/core/TCommandManager.h"
#include "document/TDoc.h"
#include "document/selection/SelectionQueries.h"
#include "document/tables/TableQueries.h"
#include "document/tables/TableSelection.h"

namespace {

// Whole rows pasted over a row's end mark go in as cells: the mark stands after the row.
bool CaretOnRowEndWithoutSelection()
{
    const TDoc *doc = GetCommandTargetDoc();
    return doc && !HasSelection(*doc) && IsRowEndPar(*doc, doc->Caret.Par);
}

} // namespace

TCommandId ChoosePasteCommand()
{
    // Asking whether the cell paste is enabled also takes the clipboard's table shape.
    if (!IsCommandEnabled(kCmdPasteCells))
        return kCmdPaste;
    const uint8_t shape = GetCommandManager().PasteShapeKind();
    if (shape == tseColumns && IsCommandEnabled(kCmdPasteAsNewColumns))
        return kCmdPasteAsNewColumns;
    if ((shape != tseSomeRows && shape != tseAllRows) || CaretOnRowEndWithoutSelection())
        return kCmdPasteCells;
    return kCmdPasteAsNewRows;
}

QString EditCommandMenuCaption(TCommandId id)
{
    switch (id) {
    case kCmdDelete:
        return QStringLiteral("&Delete");
    case kCmdCopy:
        return QStringLiteral("&Copy");
    case kCmdPasteAsNewRows:
        return QStringLiteral("Paste As New Rows");
    case kCmdPasteAsNewColumns:
        return QStringLiteral("Paste As New Columns");
    case kCmdPasteCells:
        return QStringLiteral("Paste Cells");
    case kCmdCut:
        return QStringLiteral("C&ut");
    default:
        return QStringLiteral("&Paste");
    }
}
