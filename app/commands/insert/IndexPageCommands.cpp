/*
 * Carries out editing, deleting and going to entries from the Index page of the side board. The
 * page supplies the highlighted or selected field handles, the changes go to the document as
 * requests, and the entry to show as current is then stored in the document's board memory. The
 * page may not exist yet, so each command checks it before use.
 */
#include "app/commands/insert/IndexPageCommands.h"

#include "app/commands/insert/IndexCommands.h"

#include "app/commands/insert/ReferenceCommands.h"
#include "app/core/EnabledRuleContext.h"
#include "app/core/RunningSession.h"
#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "dialogs/insert/TIndexForms.h"
#include "document/IndexEntryOrder.h"
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TField.h"
#include "document/fields/TFieldKind.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/undo/EditStateFlags.h"
#include "document/view/EditingViewStates.h"
#include "docwindow/DocumentWindowFocus.h"
#include "editing/fields/FieldOperations.h"
#include "editing/fields/HyperlinkOperations.h"
#include "editing/fields/SelectedFields.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/StringCompare.h"
#include "sideboard/board/BoardMemories.h"
#include "sideboard/board/BookmarkPanelRules.h"
#include "sideboard/board/ControlBoardPages.h"
#include "sideboard/board/TIndexPanel.h"

namespace {

constexpr uint8_t kNoIndexEntries = 92;
constexpr uint8_t kSeveralIndexEntries = 93;

// The current entry is kept per document, outside the page, so it can be set without the page at
// hand.
void RememberEntry(TDoc &doc, ObjectHandle field)
{
    BoardMemoriesOf(doc).currentIndexEntry = field;
}

void GoToEntry(TDoc &doc, ObjectHandle field)
{
    // A handle taken from the page may no longer have a field in the document, so it is looked up
    // before use.
    if (field == kNoHandle || !doc.Field(field))
        return;
    // Header or footer editing is left before the field is selected, as the selection is to be
    // made in the body text.
    if (doc.EditedHeaderFooter != kNoHandle)
        GetEditingViewStates().LeaveHeaderFooterEditing(doc);
    SelectFields(doc, {field});
    RememberEntry(doc, field);
    FocusDocumentWindow(doc);
}

void EditEntry(TDoc &doc, ObjectHandle field)
{
    const TField *entry = field != kNoHandle ? doc.Field(field) : nullptr;
    if (!entry)
        return;
    // Works on a copy, so that the dialog's result can be compared with the code the field still
    // has. Cancelling or leaving the code as it was performs no operation.
    WideString code = entry->CodeText;
    if (ShowMarkIndexEntryDialog(doc, code, 1) != kMarkIndexEntry || code == entry->CodeText)
        return;
    // The request carries a field handle and its new code, so it serves for an index entry as
    // well.
    Perform(doc, TRenameBookmarkRequest{field, code});
    RememberEntry(doc, field);
}

// The selection keeps what it was while the index is copied.
} // namespace

TIndexPanel *IndexPage()
{
    // The cast relies on the page registered under cbIndex being a TIndexPanel; a page not yet
    // created stays null.
    return static_cast<TIndexPanel *>(ControlBoardPageInstance(cbIndex).data());
}

std::vector<ObjectHandle> SelectedIndexFields(TDoc &doc)
{
    return SelectedFieldsOfType(doc, ftIndex);
}

void DeleteIndexPageEntries(TDoc &doc, TIndexPanel &page)
{
    std::vector<ObjectHandle> fields = page.SelectedFields();
    // Without selected rows the highlighted entry is deleted; with neither, nothing happens.
    if (fields.empty() && page.HighlightedField() != kNoHandle)
        fields.push_back(page.HighlightedField());
    if (fields.empty())
        return;
    // The row to keep and its field are worked out before the removal, while the row numbers still
    // match the page's lines. A negative row means that no entry is left, and kNoHandle is
    // remembered.
    const int32_t kept = ItemKeptAfterDeletion(page.SelectedRows(), page.currentRow());
    const ObjectHandle next = kept >= 0 ? page.Lines()[size_t(kept)].object : kNoHandle;
    Perform(doc, TRemoveFieldsRequest{fields});
    RememberEntry(doc, next);
    page.DeleteByKey = false;
}

bool IndexPageCommandCarried(TCommandId id)
{
    return IdOneOf(id, {kCmdEditIndexEntry, kCmdDeleteIndexEntry, kCmdGoToIndexEntry});
}

bool ExecuteIndexPageCommand(TDoc &doc, TCommandId id)
{
    if (!IndexPageCommandCarried(id))
        return false;
    TIndexPanel *page = IndexPage();
    switch (id) {
    case kCmdEditIndexEntry:
        if (page)
            EditEntry(doc, page->HighlightedField());
        break;
    case kCmdGoToIndexEntry:
        if (page)
            GoToEntry(doc, page->HighlightedField());
        break;
    // Only the delete id can get here, because the check at the top has turned away ids of other
    // commands.
    default:
        if (page)
            DeleteIndexPageEntries(doc, *page);
        break;
    }
    return true;
}

bool IsIndexPageCommandEnabled(TCommandId id, const EnabledRuleContext &c)
{
    // The list is built first, since an outdated one could look empty. Editing and going to an
    // entry work on one field and are refused for several, while deletion accepts them all.
    BuildIndexEntryList(*c.doc);
    if (c.doc->FieldRegistry().IndexEntries().empty())
        return c.Disable(kNoIndexEntries);
    if (id == kCmdEditIndexEntry || id == kCmdGoToIndexEntry) {
        const TIndexPanel *page = IndexPage();
        if (page && page->SelectedFields().size() > 1)
            return c.Disable(kSeveralIndexEntries);
    }
    return true;
}
