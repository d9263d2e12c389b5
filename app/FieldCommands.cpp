/*
 * Inserts page-number and page-count fields and updates existing ones. ExecuteFieldCommand returns
 * false for other ids, and FieldCommandCarried must list the same ids as its switch.
 */
#include "app/FieldCommands.h"

#include "app/EnabledRuleContext.h"
#include "document/OperationDispatcher.h"
#include "document/SelectionFormats.h"
#include "document/SelectionQueries.h"
#include "document/TDoc.h"
#include "editing/FieldEvaluation.h"
#include "editing/FieldUpdate.h"

namespace {

void InsertFieldOfType(TDoc &doc, uint8_t type)
{
    // The operation receives addresses of locals, which are valid only until this call returns.
    WideString noSwitches;
    PerformWith2Args(doc, ocInsertFieldOfKind, &type, &noSwitches);
}

void UpdateSelectedOrAllFields(TDoc &doc)
{
    if (HasSelection(doc)) {
        // One of the two pointers is set and the other null: here the selection limits the update,
        // below the range over body and notes does.
        UpdateFieldsOfKinds(doc, &doc.Selection(), nullptr);
        return;
    }
    TTextRange bodyAndNotes;
    MakeBodyAndNotesRange(doc, bodyAndNotes);
    UpdateFieldsOfKinds(doc, nullptr, &bodyAndNotes);
}

} // namespace

bool FieldCommandCarried(TCommandId id)
{
    return IdOneOf(id, {kCmdInsertPageNumber, kCmdInsertNumberOfPages, kCmdUpdateFields});
}

bool ExecuteFieldCommand(TDoc &doc, TCommandId id)
{
    switch (id) {
    case kCmdInsertPageNumber:
        InsertFieldOfType(doc, ftPage);
        break;
    case kCmdInsertNumberOfPages:
        InsertFieldOfType(doc, ftNumPages);
        break;
    case kCmdUpdateFields:
        UpdateSelectedOrAllFields(doc);
        break;
    default:
        return false;
    }
    return true;
}
