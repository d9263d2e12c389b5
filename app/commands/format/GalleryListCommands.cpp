/*
 * Puts lists on the selection and edits, selects or removes them, working from the list dialog,
 * the gallery's default lists or the list highlighted on the Lists page. ExecuteGalleryListCommand
 * reads the highlight once and picks a handler, which gathers its input and mostly changes the
 * document through requests to the operation dispatcher. The handlers that put a list on the
 * selection first call CheckListFormatNotStyleControlled and stop when it fails.
 */
#include "app/commands/format/GalleryListCommands.h"

#include "app/core/EnabledRuleContext.h"
#include "app/core/TCommandManager.h"
#include "app/shell/boards/ProgramControlBoards.h"
#include "document/OperationDispatcher.h"
#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionQueries.h"
#include "docwindow/DocumentWindowFocus.h"
#include "editing/ViewMarksHost.h"
#include "editing/lists/ListOperations.h"
#include "editing/lists/ListQueries.h"
#include "foundation/MessageBox.h"
#include "foundation/settings/TOptionsHolder.h"
#include "sideboard/lists/GalleryListApplying.h"
#include "sideboard/lists/ListParagraphs.h"
#include "sideboard/lists/ListsPageLists.h"
#include "sideboard/lists/TListForm.h"
#include "sideboard/lists/TListGallery.h"
#include "sideboard/lists/TListManager.h"

namespace {

// Run-state bit: the list commands apply their list without toggling it off.
constexpr uint32_t kRunApplyWithoutToggling = 0x200;
constexpr char16_t kListCaption[] = u"List";

// Every id other than Bullets and Numbering counts as an outline, so the caller has to sort out
// the remaining commands first.
int32_t KindOfCommand(TCommandId id)
{
    return id == kCmdBullets ? lkSimpleBulleted
                             : (id == kCmdNumbering ? lkSimpleNumbered : lkOutline);
}

// A missing Lists page gives the same answer as a page without a highlight, so callers need only
// one test.
ObjectHandle HighlightedList()
{
    const TListManager *page = ListsPage();
    return page ? page->HighlightedList() : kNoHandle;
}

// Whether the command finds its own kind on the selection, so that it takes the list off.
bool SelectionHasKind(TDoc &doc, int32_t kind)
{
    const TParAttrs &common = doc.SelectionParFormat;
    // An unset list means the paragraphs differ. That counts as a match, so toggling takes the
    // lists off a mixed selection.
    if (IsParAttrUnset(common, pfList))
        return true;
    const TAutoList *list = doc.List(static_cast<ObjectHandle>(common.List));
    if (!list)
        return false;
    // An outline is recognised by the list as a whole, bullets and numbering by the selection's
    // level. A multi-level list at a bullet level therefore matches both Outline List and Bullets.
    if (kind == lkOutline)
        return !list->SingleLevel;
    if (IsParAttrUnset(common, pfListLevel))
        return true;
    // Only the two simple kinds get here. On a bullet level Bullets compares true with true and
    // matches, while Numbering compares true with false and does not.
    return list->IsBulletLevel(common.ListLevel) == (kind == lkSimpleBulleted);
}

void ToggleDefaultList(TDoc &doc, int32_t kind)
{
    if (!CheckListFormatNotStyleControlled(doc))
        return;
    LoadListGallery();
    TListGallery &gallery = ProgramListGallery();
    const ObjectHandle entry = gallery.DefaultList(kind);
    const bool toggles = (GetCommandManager().RunState() & kRunApplyWithoutToggling) == 0;
    // A gallery without a default list for the kind also ends here, so the command then removes
    // list formatting instead of doing nothing.
    if (entry == kNoHandle || (toggles && SelectionHasKind(doc, kind))) {
        Perform(doc, TRemoveListFormattingRequest{});
        return;
    }
    // The request names a list by handle, which ListForSelection supplies for the gallery's entry.
    Perform(doc, TApplyListRequest{ListForSelection(doc, gallery.List(entry))});
}

// Turns the dialog's result into one request at most. For a mixed selection the handle is
// kNoHandle, so there is no old list to compare with or to reformat.
void ApplyDialogResult(TDoc &doc, ObjectHandle list, TListFormResult &result)
{
    if (result.Unchanged)
        return;
    // A result without a list stands for removal, and must be handled before the list is
    // dereferenced below.
    if (!result.List) {
        Perform(doc, TRemoveListFormattingRequest{});
        return;
    }
    const TAutoList *old = list > 0 ? doc.List(list) : nullptr;
    if (old && AutoListsEqual(*old, *result.List, 0))
        return;
    // Choice 1 changes the list itself, so its paragraphs outside the selection follow too;
    // otherwise only the selection is given a list.
    if (old && result.ApplyChoice == 1) {
        Perform(doc, TFormatAutoListRequest{list, result.List.get()});
        return;
    }
    Perform(doc, TApplyListRequest{ListForSelection(doc, *result.List)});
}

// List (9315): the Bullets and Numbering dialog on the selection's list.
void ListDialogOnSelection(TDoc &doc)
{
    if (!CheckListFormatNotStyleControlled(doc))
        return;
    const TParAttrs &common = doc.SelectionParFormat;
    const bool mixed = IsParAttrUnset(common, pfList);
    // With mixed lists the common value is no usable handle, so it is replaced here and the dialog
    // learns of the mixture through input.Mixed.
    const ObjectHandle handle = mixed ? kNoHandle : static_cast<ObjectHandle>(common.List);
    // Owns the copy that input.List points to, so it has to live until the dialog has closed.
    std::unique_ptr<TAutoList> shown;
    TListFormInput input;
    input.Flags = lfShowGallery | lfNoListEntry | lfShowApply;
    input.Mixed = mixed;
    input.HasSelection = HasSelection(doc);
    if (handle > 0 && doc.List(handle)) {
        shown = ListWithUsedIndents(doc, handle);
        input.List = shown.get();
        // With several levels selected the dialog opens at level 0.
        input.Level = IsParAttrUnset(common, pfListLevel) ? 0 : common.ListLevel;
        input.StyleUsesList = IsListUsedByStyle(doc, handle);
        input.SelectionCoversList = IsListFullySelected(doc, handle, kAnyListLevel);
    }
    TGenerateListPreviewOptions preview;
    // The preview is given the document's own list, not the copy handed over for editing.
    preview.List = handle > 0 ? doc.List(handle) : nullptr;
    TListFormResult result;
    if (ShowListFormatDialog(ProgramListGallery(), doc, input, kListCaption, result, preview))
        ApplyDialogResult(doc, handle, result);
}

// Select list in document (9330): the paragraphs of the list highlighted on the Lists page.
constexpr char kNoParagraphsMessage[] =
    "This list actually includes no paragraphs, or such paragraphs are part of currently "
    "unavailable portions of this document.";

void SelectHighlightedList(TDoc &doc)
{
    TListManager *page = ListsPage();
    if (!page || page->HighlightedList() == kNoHandle)
        return;
    if (!SelectListInDocument(doc, page->HighlightedList())) {
        ShowInfoMessage(kNoParagraphsMessage);
        return;
    }
    RepaintView(doc);
    FocusDocumentWindow(doc);
}

// The Lists page's tools that act with its highlighted list.
bool UsesHighlightedList(TCommandId id)
{
    // Without a highlight these ids are disabled, and the executor does nothing for them but still
    // reports them as run.
    return IdOneOf(id,
                   {kCmdSelectListInDocument, kCmdIncludeDocumentSelectionInTheListHighlightedAbove,
                    kCmdUseHighlightedListTemplateToFormatDocumentSelectionNewList,
                    kCmdEditHighlightedListFormat9334, kCmdRemoveHighlightedListFormat});
}

constexpr char kStyleControlledListMessage[] =
    "Sorry but you cannot include the document selection in a style-controlled list.";

// Include document selection in the list highlighted above (9331).
void IncludeSelectionInHighlightedList(TDoc &doc, ObjectHandle list)
{
    if (!CheckListFormatNotStyleControlled(doc))
        return;
    // This test concerns the target list and is separate from the one on the selection above.
    if (IsListUsedByStyle(doc, list)) {
        ShowInfoMessage(kStyleControlledListMessage);
        return;
    }
    // The highlighted handle is passed directly, without ListForSelection, so the selection joins
    // this very list.
    Perform(doc, TApplyListRequest{list});
    FocusDocumentWindow(doc);
}

// Use highlighted list template to format document selection (9333): the selection goes
// on as a new list of that form, and the page lets go of its highlight.
void FormatSelectionAsHighlightedList(TDoc &doc, ObjectHandle list)
{
    if (!CheckListFormatNotStyleControlled(doc))
        return;
    Perform(doc, TRedefineListRequest{list});
    // Row -1 means no current row in Qt.
    if (TListManager *page = ListsPage())
        page->List().setCurrentRow(-1);
    FocusDocumentWindow(doc);
}

constexpr char16_t kNewListCaption[] = u"New List Format";
constexpr char16_t kEditListCaption[] = u"Edit List Format";

// Specify list formatting for the document selection (9332): the gallery's default list of
// the Lists page's kind, edited, becomes a new list of the document for the selection.
void NewListForSelection(TDoc &doc)
{
    if (!CheckListFormatNotStyleControlled(doc))
        return;
    // When the page shows all types there is no single kind to take, so the highlighted list
    // decides, and without one the simple bulleted kind is used.
    int32_t kind = GetOptionsHolder().View.LstManType;
    if (kind == kAllListTypes) {
        const TAutoList *highlighted = doc.List(HighlightedList());
        kind = highlighted ? highlighted->Kind() : lkSimpleBulleted;
    }
    LoadListGallery();
    TListGallery &gallery = ProgramListGallery();
    const ObjectHandle entry = gallery.DefaultList(kind);
    if (entry == kNoHandle)
        return;
    TListFormInput input;
    input.Flags = lfShowGallery;
    // Points at the gallery's own entry, not a copy; the edited list comes back separately in
    // result.List.
    input.List = &gallery.List(entry);
    TListFormResult result;
    // Cancelling and a result without a list both end here, before anything is added to the
    // document.
    if (!ShowListFormatDialog(gallery, doc, input, kNewListCaption, result) || !result.List)
        return;
    auto added = NewAutoList();
    // The document gets a list object of its own, filled before ownership moves to AddList, whose
    // handle the request then needs.
    added->AssignForDocument(*result.List, doc);
    ObjectHandle list = doc.AddList(std::move(added));
    Perform(doc, TApplyListRequest{list});
    FocusDocumentWindow(doc);
}

// Edit highlighted list format (9334): the list with the indents its paragraphs use,
// edited, replaces the list.
void EditHighlightedListFormat(TDoc &doc, ObjectHandle list)
{
    std::unique_ptr<TAutoList> shown = ListWithUsedIndents(doc, list);
    TListFormInput input;
    const bool allTypes = GetOptionsHolder().View.LstManType == kAllListTypes;
    // The kind can be changed only while the page shows all types; a page limited to one kind
    // locks it.
    input.Flags = allTypes ? lfShowGallery : lfShowGallery | lfLockKind;
    input.List = shown.get();
    input.StyleUsesList = IsListUsedByStyle(doc, list);
    TGenerateListPreviewOptions preview;
    preview.List = doc.List(list);
    TListFormResult result;
    // A result without a list changes nothing here, whereas ApplyDialogResult takes it as removal.
    if (!ShowListFormatDialog(ProgramListGallery(), doc, input, kEditListCaption, result,
                              preview) ||
        !result.List)
        return;
    // The request only borrows the list; result keeps ownership while Perform runs.
    Perform(doc, TFormatAutoListRequest{list, result.List.get()});
}

// Remove highlighted list format (9335).
void RemoveHighlightedList(TDoc &doc, ObjectHandle list)
{
    Perform(doc, TRemoveListRequest{list});
    FocusDocumentWindow(doc);
}

// Disabled reasons of the Lists page's tools.
constexpr uint8_t kNoListHighlighted = 67;
// 68 is given for the template command (9333), 69 for including the selection (9331).
constexpr uint8_t kWholeListSelected = 68;
constexpr uint8_t kSelectionInHighlightedList = 69;

} // namespace

bool GalleryListCommandCarried(TCommandId id)
{
    return IdOneOf(id, {kCmdList, kCmdBullets, kCmdNumbering, kCmdOutlineList,
                        kCmdSpecifyListFormattingForTheDocumentSelectionNewList}) ||
           UsesHighlightedList(id);
}

bool GalleryListCommandEnabled(TCommandId id, const EnabledRuleContext &c)
{
    // Needs the page but no highlight, because the form comes from the gallery. No reason is set
    // when the page is missing.
    if (id == kCmdSpecifyListFormattingForTheDocumentSelectionNewList)
        return ListsPage() != nullptr;
    if (!UsesHighlightedList(id))
        return true;
    const ObjectHandle list = HighlightedList();
    if (list == kNoHandle)
        return c.Disable(kNoListHighlighted);
    if (id == kCmdUseHighlightedListTemplateToFormatDocumentSelectionNewList &&
        IsListFullySelected(*c.doc, list, kAnyListLevel))
        return c.Disable(kWholeListSelected);
    const TParAttrs &common = c.doc->SelectionParFormat;
    // A selection of several lists stays enabled, since some of its paragraphs may still be
    // outside the highlighted list.
    if (id == kCmdIncludeDocumentSelectionInTheListHighlightedAbove &&
        !IsParAttrUnset(common, pfList) && static_cast<ObjectHandle>(common.List) == list)
        return c.Disable(kSelectionInHighlightedList);
    return true;
}

bool ExecuteGalleryListCommand(TDoc &doc, TCommandId id)
{
    if (!GalleryListCommandCarried(id))
        return false;
    // The order of the branches matters: commands that need no highlight are handled before the
    // kNoHandle test, and the carried check above leaves only removal for the last else.
    const ObjectHandle list = HighlightedList();
    if (id == kCmdList)
        ListDialogOnSelection(doc);
    else if (id == kCmdSpecifyListFormattingForTheDocumentSelectionNewList)
        NewListForSelection(doc);
    else if (!UsesHighlightedList(id))
        ToggleDefaultList(doc, KindOfCommand(id));
    else if (list == kNoHandle)
        return true;
    else if (id == kCmdSelectListInDocument)
        SelectHighlightedList(doc);
    else if (id == kCmdIncludeDocumentSelectionInTheListHighlightedAbove)
        IncludeSelectionInHighlightedList(doc, list);
    else if (id == kCmdUseHighlightedListTemplateToFormatDocumentSelectionNewList)
        FormatSelectionAsHighlightedList(doc, list);
    else if (id == kCmdEditHighlightedListFormat9334)
        EditHighlightedListFormat(doc, list);
    else
        RemoveHighlightedList(doc, list);
    return true;
}
