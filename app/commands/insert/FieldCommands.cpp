/*
 * Runs the field commands by id: some perform an insert or update request at once, others open a
 * dialog first and change nothing when it is cancelled. ExecuteFieldCommand picks the helper, and
 * the helpers work from the document's caret and selection. The table of contents path also reads
 * and writes the program's stored options.
 */
#include "app/commands/insert/FieldCommands.h"

#include "app/core/EnabledRuleContext.h"
#include "app/program/ProgramTemplateSources.h"
#include "dialogs/insert/DateTimeModel.h"
#include "dialogs/insert/TFieldForm.h"
#include "dialogs/insert/THyperlinkForm.h"
#include "dialogs/insert/TTOCForm.h"
#include "dialogs/insert/TocDialogModel.h"
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "document/fields/TFieldKind.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionQueries.h"
#include "editing/fields/FieldEvaluation.h"
#include "editing/fields/FieldUpdate.h"
#include "editing/fields/TableOfContents.h"
#include "editing/text/Typing.h"

namespace {

void InsertFieldOfType(TDoc &doc, uint8_t type)
{
    Perform(doc, TInsertFieldOfKindRequest{.Type = type});
}

void UpdateSelectedOrAllFields(TDoc &doc)
{
    // UpdateFieldsOfKinds gets either the selection or a range, and the other argument is null.
    if (HasSelection(doc)) {
        UpdateFieldsOfKinds(doc, &doc.Selection(), nullptr);
        return;
    }
    TTextRange bodyAndNotes;
    MakeBodyAndNotesRange(doc, bodyAndNotes);
    UpdateFieldsOfKinds(doc, nullptr, &bodyAndNotes);
}

// The Field dialog chooses the kind and builds its switches; the field goes in at the caret.
void InsertFieldWithDialog(TDoc &doc)
{
    uint8_t kind = kInsertFieldKind;
    // The dialog starts with one empty code. The list is checked again afterwards because front()
    // is read below.
    std::vector<WideString> codes{WideString()};
    if (!ShowFieldDialog(doc, kind, codes) || codes.empty())
        return;
    // A date takes the caret's language while it goes in.
    const bool date = kind == ftDate || kind == ftTime || kind == ftCreateDate ||
                      kind == ftSaveDate || kind == ftPrintDate;
    // Saved before the date branch so the document's own default language can be put back after
    // the insertion.
    const int32_t savedLanguage = doc.DefaultLanguage;
    if (date) {
        doc.DefaultLanguage = GetCaretLanguage(doc);
        doc.PushStateFlagOn(sfInsertingDateTime);
    }
    Perform(doc, TInsertFieldOfKindRequest{.Type = kind, .Switches = codes.front()});
    // Undoes the date setup in reverse order. The pushed flag and the borrowed language must not
    // outlast the insertion, so no return may come between the two date blocks.
    if (date) {
        doc.PopStateFlag();
        doc.DefaultLanguage = savedLanguage;
    }
}

// The dialog starts from the program's options, or from the table of contents at the
// caret; editing one keeps the program's options but for the template.
void TableOfContentsWithDialog(TDoc &doc)
{
    const TTOC_Options program = LoadTocOptions();
    TTOC_Options options = program;
    TTextRange range;
    const ObjectHandle toc = FindField(doc, doc.Caret, &range, fkCode, ftToc, nullptr);
    if (toc != kNoHandle) {
        // The order matters: the field's code and layout are read over the program's options, then
        // the template is set back to the program's, whatever the two reads left there. The range
        // is used only here, where a field was found.
        ParseTocCode(doc.Field(toc)->CodeText, options);
        ReadTocLayout(doc, range, options);
        options.TemplateName = program.TemplateName;
    }
    ProgramTemplateSources sources;
    if (!ShowTocDialog(doc, sources, options))
        return;
    if (toc != kNoHandle) {
        // If the program has template A and the dialog returns template B with other changes, the
        // stored options are the old ones with B alone replaced.
        TTOC_Options kept = program;
        kept.TemplateName = options.TemplateName;
        StoreTocOptions(kept);
    } else {
        StoreTocOptions(options);
    }
    // The build takes everything chosen in the dialog, including what was not stored for an
    // existing table.
    Perform(doc, TBuildTableOfContentsRequest{options});
}

} // namespace

bool FieldCommandCarried(TCommandId id)
{
    return IdOneOf(id, {kCmdInsertPageNumber, kCmdInsertNumberOfPages, kCmdUpdateFields,
                        kCmdInsertField, kCmdInsertHyperlink, kCmdEditHyperlink,
                        kCmdTableOfContents, kCmdModifyTableOfContents});
}

// True means the id belongs here, not that the document changed: a cancelled dialog also gives
// true.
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
    case kCmdInsertField:
        InsertFieldWithDialog(doc);
        break;
    // Both ids share one dialog; the flag is true only for kCmdEditHyperlink.
    case kCmdInsertHyperlink:
    case kCmdEditHyperlink:
        ShowHyperlinkDialog(doc, id == kCmdEditHyperlink);
        break;
    case kCmdTableOfContents:
    case kCmdModifyTableOfContents:
        TableOfContentsWithDialog(doc);
        break;
    default:
        return false;
    }
    return true;
}
