/*
 * Routes the bookmark, hyperlink and link history commands to their operations, and decides when
 * they are enabled and which sort order is checked. Execution and enabling both hand the bookmark
 * page and new bookmark ids on first and then go by id. Opening, selecting and deleting hyperlinks
 * work on the same SelectedHyperlinks list that decides whether they are enabled. Links are
 * followed with the callbacks that ProgramLinkFollowing ties to the running session.
 */
#include "app/commands/insert/ReferenceCommands.h"

#include "app/commands/insert/BookmarkPageCommands.h"
#include "app/commands/insert/FieldListCommands.h"
#include "app/commands/view/ViewCommands.h"
#include "app/core/EnabledRuleContext.h"
#include "app/core/RunningSession.h"
#include "app/core/TCommandManager.h"
#include "document/InterfaceUpdates.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldCodes.h"
#include "editing/fields/BookmarkOperations.h"
#include "editing/fields/FieldOperations.h"
#include "editing/fields/HyperlinkOperations.h"
#include "editing/fields/LinkHistory.h"
#include "embedded/UITextIds.h"
#include "files/FileFailures.h"
#include "foundation/MessageBox.h"
#include "foundation/MessageBoxTables.h"
#include "foundation/ModalResult.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/Unicode.h"

namespace {

constexpr int32_t kOpenManyLinksOnceEntry = 42;
constexpr uint8_t kNoMoreHistory = 28;
constexpr uint8_t kNoHyperlink = 30;
constexpr uint8_t kTargetsShown = 31;

bool IsHyperlinkCommand(TCommandId id)
{
    return IdOneOf(id, {kCmdOpenHyperlink, kCmdSelectHyperlink, kCmdDeactivateHyperlink,
                        kCmdConvertHyperlinkToURL, kCmdDeleteHyperlink});
}

void ReportFailure(const Status &status)
{
    if (!status)
        ShowErrorMessage(FailureText(status.message()));
}

void OpenSelectedHyperlinks(TDoc &doc)
{
    const std::vector<ObjectHandle> links = SelectedHyperlinks(doc);
    // The question is put only for two or more links, and any answer but yes opens none of them.
    if (links.size() > 1 && ShowMessageBoxOnce(GetUIText(kTextOpeningMultipleHyperlinksAtOnceMay),
                                               mtConfirmation, kOpenManyLinksOnceEntry) != mrYes)
        return;
    const LinkFollowing following = ProgramLinkFollowing();
    // Each link reports its own failure and the loop goes on, so one that fails does not hold back
    // the rest.
    for (ObjectHandle link : links)
        ReportFailure(OpenHyperlink(doc, link, following));
}

void SetBookmarkOrder(bool byName)
{
    SetBookmarksSortedByName(byName);
    // The sort commands' check marks come from the order just set, so the interface is asked to
    // update.
    GetInterfaceUpdates().RequestUIUpdate();
}

bool TargetDiffersFromText(TDoc &doc, ObjectHandle link)
{
    TTextRange range;
    // A link whose range cannot be found counts as not differing, and so does not enable the
    // conversion by itself.
    if (!GetFieldRange(doc, link, range))
        return false;
    const WideString target = HyperlinkTargetText(doc.Field(link)->CodeText);
    // Text that runs over several paragraphs counts as different without being compared. The
    // length below also depends on this: offsets can be subtracted only within one paragraph, as
    // 10 - 4 = 6 characters from offset 4.
    if (range.Start.Par != range.End.Par)
        return true;
    const TPar &par = *doc.ParagraphAt(range.Start.Par);
    return WideString(par.GetPlainText() + range.Start.Offset,
                      static_cast<size_t>(range.End.Offset - range.Start.Offset)) != target;
}

} // namespace

bool ReferenceCommandCarried(TCommandId id)
{
    return IsHyperlinkCommand(id) || BookmarkPageCommandCarried(id) ||
           NewBookmarkCommandCarried(id) ||
           IdOneOf(id,
                   {kCmdPreviousBookmark, kCmdNextBookmark, kCmdSortBookmarksByName,
                    kCmdSortBookmarksByLocation, kCmdBack, kCmdForward, kCmdCloseHyperlinkHistory});
}

bool ExecuteReferenceCommand(TDoc &doc, TCommandId id)
{
    // A true result means that the id was a bookmark page command and is done; otherwise the
    // search goes on here.
    if (ExecuteBookmarkPageCommand(doc, id))
        return true;
    if (NewBookmarkCommandCarried(id))
        return ExecuteNewBookmarkCommand(doc);
    switch (id) {
    case kCmdPreviousBookmark:
        GoToPreviousBookmark(doc);
        break;
    case kCmdNextBookmark:
        GoToNextBookmark(doc);
        break;
    case kCmdSortBookmarksByName:
    case kCmdSortBookmarksByLocation:
        SetBookmarkOrder(id == kCmdSortBookmarksByName);
        break;
    case kCmdOpenHyperlink:
        OpenSelectedHyperlinks(doc);
        break;
    case kCmdBack:
        GoBackFromLink(doc);
        break;
    case kCmdForward:
        GoForwardInLinkHistory(doc, ProgramLinkFollowing());
        break;
    case kCmdCloseHyperlinkHistory:
        ClearLinkHistory(doc);
        break;
    case kCmdSelectHyperlink:
        SelectFields(doc, SelectedHyperlinks(doc));
        break;
    case kCmdDeactivateHyperlink:
        Perform(doc, TDeactivateHyperlinksRequest{});
        break;
    case kCmdConvertHyperlinkToURL:
        Perform(doc, TShowHyperlinkTargetsRequest{});
        break;
    case kCmdDeleteHyperlink:
        DeleteFields(doc, SelectedHyperlinks(doc));
        break;
    default:
        return false;
    }
    return true;
}

bool IsReferenceCommandEnabled(TCommandId id, const EnabledRuleContext &c)
{
    // The context holds a const document, but queries used below, such as TargetDiffersFromText,
    // take a non-const one.
    TDoc &doc = const_cast<TDoc &>(*c.doc);
    if (BookmarkPageCommandCarried(id))
        return IsBookmarkPageCommandEnabled(id, c);
    if (NewBookmarkCommandCarried(id))
        return c.NoRowEnds() && c.NoHeaderFooter() && c.NoShapes();
    // Disable is reached only when the left side is false, so a reason is given only for a command
    // that cannot run.
    if (id == kCmdBack)
        return CanGoBackFromLink(doc) || c.Disable(kNoMoreHistory);
    if (id == kCmdForward)
        return CanGoForwardInLinkHistory(doc) || c.Disable(kNoMoreHistory);
    if (id == kCmdSortBookmarksByName || id == kCmdSortBookmarksByLocation)
        return !GetBookmarkNames(doc).empty() || c.Disable(drNoBookmarks);
    if (!IsHyperlinkCommand(id))
        return true;
    const std::vector<ObjectHandle> links = SelectedHyperlinks(doc);
    if (links.empty())
        return c.Disable(kNoHyperlink);
    if (id != kCmdConvertHyperlinkToURL)
        return true;
    // One link whose text does not yet show its target is enough; with none left, converting would
    // have nothing to do.
    for (ObjectHandle link : links)
        if (TargetDiffersFromText(doc, link))
            return true;
    return c.Disable(kTargetsShown);
}

int ReferenceCommandState(TCommandId id)
{
    // Both sides are compared as truth values: for the location command the right side is false,
    // so it is checked when the order is not by name.
    if (id == kCmdSortBookmarksByName || id == kCmdSortBookmarksByLocation)
        return BookmarksSortedByName() == (id == kCmdSortBookmarksByName) ? 1 : 0;
    return ViewCommandState(id);
}

LinkFollowing ProgramLinkFollowing()
{
    LinkFollowing following;
    following.Opening = DesktopLinkOpening();
    following.Opening.confirm = [](const UserMessage &question) {
        std::vector<AnsiString> args;
        // The question's arguments are wide strings, while the list for FormatUIText holds UTF-8.
        for (const WideString &arg : question.args)
            args.push_back(platform::WideToUtf8(arg));
        return AskYesNo(FormatUIText(question.textId, args));
    };
    // The path must equal the document's own path; nothing is normalised here.
    auto documentOf = [](const WideString &path) -> TDoc * {
        for (TDoc *doc : OpenDocumentList())
            if (doc->Path() == path)
                return doc;
        return nullptr;
    };
    // The lookup is captured by copy because the callbacks are returned and run after this
    // function's locals are gone.
    following.Opening.activateOpenDocument = [documentOf](const WideString &path) {
        TDoc *doc = documentOf(path);
        if (doc)
            doc->ActivateWindow();
        return doc != nullptr;
    };
    following.Opening.openInProgram = [](const WideString &path) {
        // With no dispatcher running, the request does nothing.
        if (TDocDispatcher *dispatcher = RunningDocumentDispatcher())
            dispatcher->OpenFile(path);
    };
    following.OpenDocumentOf = documentOf;
    return following;
}
