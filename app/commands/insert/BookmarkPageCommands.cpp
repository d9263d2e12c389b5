/*
 * Creates, renames, deletes, visits and links to bookmarks. The page's commands act on what is
 * highlighted or selected there, and rows of its list serve as indexes into its names. Creating a
 * bookmark does not need the page: it works from the document and leaves the new field in the
 * board memory as the current bookmark. Hyperlinks refer to bookmarks by name, so renaming and
 * deleting end with an offer to deal with links that lost their target.
 */
#include "app/commands/insert/BookmarkPageCommands.h"

#include "app/core/EnabledRuleContext.h"
#include "app/core/UIUpdate.h"
#include "app/shell/boards/ProgramControlBoards.h"
#include "dialogs/TStrEditForm.h"
#include "document/BookmarkNames.h"
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TDoc.h"
#include "document/fields/FieldCodes.h"
#include "document/selection/TCompoundFragment.h"
#include "document/view/EditingViewStates.h"
#include "docwindow/DocumentWindowFocus.h"
#include "editing/fields/BookmarkOperations.h"
#include "editing/fields/HyperlinkOperations.h"
#include "embedded/UITextIds.h"
#include "foundation/MessageBox.h"
#include "foundation/MessageBoxTables.h"
#include "foundation/ModalResult.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/Unicode.h"
#include "sideboard/board/BoardMemories.h"
#include "sideboard/board/BookmarkPanelActions.h"
#include "sideboard/board/BookmarkPanelRules.h"
#include "sideboard/board/TBookmarkPanel.h"
#include "sideboard/board/TopIndexMemory.h"

namespace {

constexpr char kRenameCaption[] = "Rename bookmark";
constexpr int32_t kRetargetRenamedLinksOnceEntry = 38;
constexpr int32_t kSelectBrokenLinksOnceEntry = 31;

// Gives the row of a field in the page's list, or -1 when it is not there. Callers use the row as
// an index into Names(), so Lines() and Names() have to keep the same order.
int32_t LineOf(const TBookmarkPanel &page, ObjectHandle field)
{
    for (size_t i = 0; i < page.Lines().size(); ++i)
        if (page.Lines()[i].object == field)
            return static_cast<int32_t>(i);
    return -1;
}

// The new name, asked until the check accepts it; empty on Cancel.
WideString AskNewName(const TBookmarkPanel &page, int32_t line)
{
    const std::vector<WideString> names = page.Names();
    // A doubtful name passes only after a Yes; any other verdict short of acceptance shows its
    // message and keeps the dialog asking.
    const auto check = [&names, line](const WideString &candidate) {
        const TRenameCheck check = CheckBookmarkRename(candidate, names, line);
        const AnsiString message = platform::WideToUtf8(check.Message);
        if (check.Verdict == TRenameVerdict::Ask)
            return ShowMessageBox(message, mtConfirmation, mbSetYesNo) == mrYes;
        if (check.Verdict != TRenameVerdict::Accept)
            ShowInfoMessage(message);
        return check.Verdict == TRenameVerdict::Accept;
    };
    WideString text = names[size_t(line)];
    // A global setting of the input dialog, so it is set right before the call.
    InputStringMaxLength = static_cast<int32_t>(kMaxBookmarkNameLength);
    if (!InputStringDialog(text, kRenameCaption, check))
        return {};
    return text;
}

// Links that named the renamed bookmark no longer work: offer to point them at the new name.
void OfferToRetargetLinks(TDoc &doc, const WideString &oldName, const WideString &newName)
{
    const std::vector<ObjectHandle> links = FindLinksToBookmark(doc, oldName);
    if (!links.empty() &&
        ShowMessageBoxOnce(GetUIText(kTextTheBookmarkThatYouJustRenamed), mtConfirmation,
                           kRetargetRenamedLinksOnceEntry) == mrYes)
        RetargetBookmarkLinks(doc, links, newName);
}

// Links whose bookmark is gone are selected on request, so that they can be dealt with at once.
void OfferToSelectBrokenLinks(TDoc &doc)
{
    CheckBrokenBookmarkLinks(doc, [&doc] {
        if (ShowMessageBoxOnce(GetUIText(kTextOneOrSeveralHyperlinksInThis), mtConfirmation,
                               kSelectBrokenLinksOnceEntry) != mrYes)
            return false;
        GetEditingViewStates().LeaveHeaderFooterEditing(doc);
        return true;
    });
}

void RenameSelectedBookmark(TDoc &doc, TBookmarkPanel &page)
{
    const ObjectHandle field = page.HighlightedField();
    const int32_t line = LineOf(page, field);
    if (line < 0)
        return;
    // Copied before the rename, since the links are searched for by this name afterwards.
    const WideString oldName = page.Names()[size_t(line)];
    const WideString name = AskNewName(page, line);
    // An empty name means Cancel, and an unchanged one leaves nothing to do.
    if (name.empty() || name == oldName)
        return;
    // The rename runs first, as an argument, and its result is the name handed on; only then are
    // the links to the old name looked for.
    OfferToRetargetLinks(doc, oldName, RenameBookmarkField(doc, field, name));
    // Comes last, so that links just pointed at the new name are no longer among the broken ones.
    OfferToSelectBrokenLinks(doc);
}

void DeleteSelectedBookmarks(TDoc &doc, TBookmarkPanel &page)
{
    // selected gets one entry per row, names only the names of the selected rows. Both are
    // gathered before the deletion, while rows and names still match.
    std::vector<bool> selected;
    std::vector<WideString> names;
    for (int32_t i = 0; i < page.count(); ++i) {
        selected.push_back(page.item(i)->isSelected());
        if (selected.back())
            names.push_back(page.Names()[size_t(i)]);
    }
    // Worked out from the rows as they were before the deletion; negative when no row is to be
    // selected afterwards.
    const int32_t kept = ItemKeptAfterDeletion(selected, page.currentRow());
    DeleteBookmarksNamed(doc, names);
    if (kept >= 0)
        page.SetSelected(kept);
    page.DeleteByKey = false;
    OfferToSelectBrokenLinks(doc);
}

// The links inside the selection give way to one link to the highlighted bookmark, as one
// undo step named after formatting hyperlinks.
void LinkSelectionToBookmark(TDoc &doc, TBookmarkPanel &page)
{
    const int32_t line = LineOf(page, page.HighlightedField());
    if (line < 0)
        return;
    // Set before the first operation, so that the undo step has this name from its start; the
    // second operation is chained to it under the same name.
    doc.History().PendingName = onFormatHyperlinks;
    Perform(doc, TDeactivateHyperlinksRequest{});
    PerformChained(doc, onFormatHyperlinks,
                   TInsertHyperlinkRequest{
                       .Code = BuildHyperlinkCode(u"", page.Names()[size_t(line)], nullptr)});
    RequestUIUpdate();
}

} // namespace

namespace {

constexpr char kNewBookmarkCaption[] = "New bookmark";

// The new bookmark over the selection, named in the one-line dialog; it becomes the page's
// highlighted item.
void NewBookmark(TDoc &doc)
{
    TTextRange span;
    GetFragmentSpan(doc.Selection(), span);
    WideString name = SuggestBookmarkName(doc, span);
    std::vector<WideString> names;
    for (const BookmarkEntry &entry : GetBookmarkNames(doc))
        names.push_back(entry.Name);
    const auto check = [&names](const WideString &text) {
        // -1 because the new bookmark has no row in the list yet; a rename passes the row being
        // renamed.
        const TRenameCheck verdict = CheckBookmarkRename(text, names, -1);
        const AnsiString message = platform::WideToUtf8(verdict.Message);
        if (verdict.Verdict == TRenameVerdict::Ask)
            return ShowMessageBox(message, mtConfirmation, mbSetYesNo) == mrYes;
        if (verdict.Verdict == TRenameVerdict::Refuse)
            ShowInfoMessage(message);
        return verdict.Verdict != TRenameVerdict::Refuse;
    };
    InputStringMaxLength = static_cast<int32_t>(kMaxBookmarkNameLength);
    if (!InputStringDialog(name, kNewBookmarkCaption, check))
        return;
    Perform(doc, TInsertBookmarkRequest{name});
    TBoardMemories &memory = BoardMemoriesOf(doc);
    // The field is looked up by name after the insertion. If no entry has the name, the remembered
    // bookmark stays as it was.
    for (const BookmarkEntry &entry : GetBookmarkNames(doc))
        if (entry.Name == name)
            memory.currentBookmark = entry.Field;
    memory.bookmarkTop = MarkTopIndexForScroll(memory.bookmarkTop);
    UpdateUINow();
}

} // namespace

bool NewBookmarkCommandCarried(TCommandId id)
{
    return id == kCmdNewBookmark || id == kCmdNewBookmarkAlias;
}

bool ExecuteNewBookmarkCommand(TDoc &doc)
{
    NewBookmark(doc);
    return true;
}

bool BookmarkPageCommandCarried(TCommandId id)
{
    return IdOneOf(id, {kCmdGoToBookmark, kCmdRenameBookmark, kCmdDeleteBookmark,
                        kCmdFormatDocumentSelectionAsHyperlinkToTheBookmarkHighlightedAbove});
}

bool ExecuteBookmarkPageCommand(TDoc &doc, TCommandId id)
{
    TBookmarkPanel *page = BookmarksPage();
    if (!BookmarkPageCommandCarried(id))
        return false;
    // With no page or no bookmarks the command still counts as handled; false is kept for ids that
    // do not belong here.
    if (!page || !page->HasBookmarks())
        return true;
    if (id == kCmdGoToBookmark) {
        const int32_t line = LineOf(*page, page->HighlightedField());
        if (line >= 0)
            GoToBookmarkNamed(doc, page->Names()[size_t(line)]);
        FocusDocumentWindow(doc);
    } else if (id == kCmdRenameBookmark) {
        RenameSelectedBookmark(doc, *page);
    } else if (id == kCmdFormatDocumentSelectionAsHyperlinkToTheBookmarkHighlightedAbove) {
        LinkSelectionToBookmark(doc, *page);
    } else {
        DeleteSelectedBookmarks(doc, *page);
    }
    return true;
}

bool IsBookmarkPageCommandEnabled(TCommandId id, const EnabledRuleContext &c)
{
    const TBookmarkPanel *page = BookmarksPage();
    // Disable is reached only when nothing is highlighted, and then stores the reason.
    const bool highlighted =
        (page && page->HighlightedField() != kNoHandle) || c.Disable(drNoBookmarks);
    if (id != kCmdFormatDocumentSelectionAsHyperlinkToTheBookmarkHighlightedAbove)
        return highlighted;
    // Making a link also has to pass the shape and selection rules. The first condition that fails
    // ends the test, so the later ones are not asked and cannot replace its reason.
    return highlighted && c.NoShapes() && c.Selection();
}
