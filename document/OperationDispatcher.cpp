/*
 * Carries out edit requests. Run opens an operation, lets RunCode call the handler installed for
 * the request's code, and closes the level; a recorded operation in a document with a window is
 * then committed and AfterCommit performs its follow-ups, while InEveryCase runs even when nothing
 * was recorded. Follow-ups re-enter Run through RunChained, which marks their history entry as
 * chained. Dispatch carries what was gathered before the handler to the steps after it.
 */
#include "document/OperationDispatcher.h"

#include "document/DocumentLayout.h"
#include "document/EditFollowUps.h"
#include "document/EditOptions.h"
#include "document/FastNavigation.h"
#include "document/InterfaceUpdates.h"
#include "document/LayoutRebuild.h"
#include "document/MainWindowUpdates.h"
#include "document/OperationMessages.h"
#include "document/OperationProgress.h"
#include "document/OperationRequests.h"
#include "document/PostEditUpdate.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TFieldRegistry.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/UndoRedo.h"
#include "document/view/CaretAndView.h"
#include "document/view/CaretHost.h"
#include "embedded/UITextIds.h"

#include <algorithm>
#include <array>

namespace {

constexpr int32_t kUiUpdateRulers = 22;
constexpr int32_t kDuplicatesOnceEntry = 36;
constexpr TStateFlag sfKeepStatusMessage = 139;
constexpr int32_t kRemoveTocBookmarksOnceEntry = 12;

std::array<operation_registry::Thunk, kOperationCodeCount> &Handlers()
{
    // Built on first use, so a handler can be installed even while other static objects are still
    // being constructed.
    static std::array<operation_registry::Thunk, kOperationCodeCount> handlers;
    return handlers;
}

// The index entries with the page each stands on, in document order.
using EntryPages = std::vector<std::pair<ObjectHandle, int32_t>>;

EntryPages LocateIndexEntries(TDoc &doc)
{
    doc.SetStateFlag(sfIndexEntriesValid, false);
    BuildIndexEntryList(doc);
    EntryPages pages;
    for (ObjectHandle entry : doc.FieldRegistry().IndexEntries()) {
        // A copy of the entry's begin: the page is read from it after LocatePosition, and the
        // place kept in the registry is not written to.
        TTextPos pos = doc.FieldRegistry().FindPlace(entry)->Begin;
        GetCaretAndView().LocatePosition(doc, pos);
        pages.emplace_back(entry, pos.Page);
    }
    return pages;
}

// What one dispatch keeps between its steps.
struct Dispatch
{
    Dispatch(TDoc &d, TRequestRef r, const TOperationCodeInfo *i)
        : doc(d), code(r.Code()), request(r), info(i)
    {
    }

    TDoc &doc;
    TOperationCode code;
    // The handler's answers (Sorted, Shrunk, Inserted) are read back through this after it has
    // run, so the request has to outlive the dispatch.
    TRequestRef request;
    // Null for a code without a table entry; Run then skips RunCode, which reads the flags from
    // here.
    const TOperationCodeInfo *info;
    TCharAttrs savedFormat{};             // symbol: the selection's format before the insertion
    bool indexCheck = false;              // index: the entries' pages were recorded
    std::vector<WideString> tocBookmarks; // table of contents: its bookmarks
    EntryPages indexPages;
};

// The number of index builds nested inside the first one, shared by all documents. IndexFollowUp
// raises it just around its chained request and lowers it again afterwards.
int32_t &IndexBuildPass()
{
    static int32_t pass = 0;
    return pass;
}

// Picks the handler by the request's own code, which can differ from d.code: a bookmark removal
// runs this way inside an insertion or a renaming. The handler then records into the operation
// that is already open. False means no handler is installed and nothing was done.
bool RunHandler(Dispatch &d, TOperation &operation, TRequestRef request)
{
    operation_registry::Thunk &handler = Handlers()[request.Code()];
    if (!handler)
        return false;
    TOperationCall call{d.doc, request.Code(), operation, request};
    handler(call);
    return true;
}

void RunHandler(Dispatch &d, TOperation &operation)
{
    RunHandler(d, operation, d.request);
}

// Removes the bookmark of that name, when there is one, with the handler of the
// bookmark removal.
void RemoveBookmarkNamed(Dispatch &d, TOperation &operation, const WideString &name,
                         ObjectHandle keep = kNoHandle)
{
    UpdateFieldPositions(d.doc);
    TRemoveBookmarkRequest removal{.Name = name, .Bookmark = FindBookmark(d.doc, name)};
    // When a bookmark is renamed to the name it already has, the search finds that very bookmark;
    // keep stops it from being removed just before its own renaming.
    if (removal.Bookmark != kNoHandle && removal.Bookmark != keep)
        RunHandler(d, operation, TRequestRef(removal));
}

// Only a bookmark that exists is removed: an unknown name changes nothing.
void RemoveBookmark(Dispatch &d, TOperation &operation)
{
    UpdateFieldPositions(d.doc);
    TRemoveBookmarkRequest *removal = d.request.As<TRemoveBookmarkRequest>();
    if (!removal)
        return;
    // The handler gets its target through the request, so the handle found here replaces whatever
    // the caller had put there.
    removal->Bookmark = FindBookmark(d.doc, removal->Name);
    if (removal->Bookmark != kNoHandle)
        RunHandler(d, operation);
}

void RenameBookmark(Dispatch &d, TOperation &operation)
{
    if (const TRenameBookmarkRequest *rename = d.request.As<TRenameBookmarkRequest>()) {
        const TField *field = d.doc.Field(rename->Field);
        // For a bookmark the new code text is its name, which must not be in use; fields of other
        // kinds have no such clash and go straight to the handler.
        if (field && field->Kind == fkBookmark)
            RemoveBookmarkNamed(d, operation, rename->Code, rename->Field);
    }
    RunHandler(d, operation);
}

// Records the page of each index entry before the new index goes in, for IndexFollowUp to compare
// with. Without a layout there are no pages to compare, so indexCheck stays false and the index is
// built once.
void BeforeIndexBuild(Dispatch &d)
{
    if (!HasDocumentLayout())
        return;
    // IndexFollowUp leaves this mode again, and it is reached even when the build records nothing.
    if (d.doc.ViewMode() != vmPrintLayout)
        d.doc.EnterTemporaryViewMode(vmPrintLayout);
    GetLayoutRebuild().PaginateAll(d.doc);
    d.indexPages = LocateIndexEntries(d.doc);
    d.indexCheck = true;
}

// The bookmarks that belong to the table the selection starts in: those its
// hyperlinks without an address lead to and those beginning at its begin, each once.
std::vector<WideString> TableOfContentsBookmarks(TDoc &doc)
{
    const TTextPos at =
        IsFragmentEmpty(&doc.Selection()) ? doc.Caret : doc.Selection().GetRange(0)->Start;
    TTextRange table;
    if (FindField(doc, at, &table, fkCode, ftToc, nullptr) == kNoHandle)
        return {};
    std::vector<WideString> names;
    // A hyperlink can name a bookmark that does not exist; dropping such names here keeps the user
    // from being asked about bookmarks that cannot be removed.
    auto add = [&](const WideString &name) {
        if (FindBookmark(doc, name) != kNoHandle &&
            std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    };
    std::vector<ObjectHandle> links;
    CollectFieldsOfRanges(doc, nullptr, table, fkCode, ftHyperlink, links);
    for (ObjectHandle link : links) {
        WideString address;
        WideString bookmark;
        ParseHyperlinkCode(doc.Field(link)->CodeText, address, bookmark, nullptr);
        if (address.empty() && !bookmark.empty())
            add(bookmark);
    }
    for (const BookmarkEntry &entry : doc.FieldRegistry().Bookmarks()) {
        const FieldPlace *place = doc.FieldRegistry().FindPlace(entry.Field);
        if (place && PosEqual(place->Begin, table.Start))
            add(entry.Name);
    }
    return names;
}

// After the table of contents is removed, on the user's yes: its bookmarks go too.
void TableBookmarksFollowUp(Dispatch &d)
{
    if (d.tocBookmarks.empty() ||
        !GetOperationMessages().ConfirmOnce(kRemoveTocBookmarksOnceEntry,
                                            kTextQuillmarIsRemovingATableOf))
        return;
    // Each bookmark goes in a chained operation of its own, so the removals belong to the undo
    // step of the table.
    for (WideString &name : d.tocBookmarks)
        PerformChained(d.doc, onRemoveFields, TRemoveBookmarkRequest{.Name = name});
}

// The handler with the steps the dispatcher adds around it.
void RunCode(Dispatch &d, TOperation &operation)
{
    TDoc &doc = d.doc;
    // Set before the handler runs, so a handler may still rename the operation; a PendingName from
    // RunChained replaces either name at commit.
    operation.Name = OperationNameForCall(d.code, d.request);
    uint16_t flags = d.info->Flags;
    // This flag outlasts the handler: Run clears it after the operation level is closed.
    // sfPasting, by contrast, is cleared at the end of this function.
    if (flags & ocfUserEdit)
        doc.SetStateFlag(sfUserEdit, true);
    if (flags & ocfPasting)
        doc.SetStateFlag(sfPasting, true);
    using Flags = std::initializer_list<TStateFlag>;
    // The two scopes are named objects so that they last until RunCode returns, past the handler;
    // with an empty list they have no flag to hold.
    const StateFlagScope revoveZedu(doc,
                                    flags & ocfRevoveZedu ? Flags{sfRevoveZeduPaste} : Flags{});
    const StateFlagScope deleting(doc, flags & ocfDeleting ? Flags{sfDeleting} : Flags{});
    if (flags & ocfCaseConversion)
        doc.SetStateFlag(sfUnread120, false);

    switch (d.code) {
    case ocInsertBookmark:
        // The old bookmark of that name is removed inside the operation that inserts the new one,
        // so both changes are recorded together.
        if (const TInsertBookmarkRequest *insertion = d.request.As<TInsertBookmarkRequest>())
            RemoveBookmarkNamed(d, operation, insertion->Name);
        RunHandler(d, operation);
        break;
    case ocRemoveBookmark:
        RemoveBookmark(d, operation);
        break;
    case ocRenameBookmark:
        RenameBookmark(d, operation);
        break;
    case ocInsertSymbol:
        d.savedFormat = doc.SelectionCharFormat;
        RunHandler(d, operation);
        break;
    case ocBuildIndex:
        BeforeIndexBuild(d);
        RunHandler(d, operation);
        break;
    case ocRemoveTableOfContents:
        // Collected before the handler runs, because the hyperlinks that name these bookmarks go
        // with the table.
        d.tocBookmarks = TableOfContentsBookmarks(doc);
        RunHandler(d, operation);
        break;
    default:
        RunHandler(d, operation);
        break;
    }

    if (flags & ocfPasting)
        doc.SetStateFlag(sfPasting, false);
}

// The fields of the types over range updated, as a chained follow-up.
void UpdateFieldsChained(TDoc &doc, TOperationName name, TTextRange range, TFieldTypeSet types)
{
    PerformChained(doc, name, TUpdateFieldsRequest{.Range = range, .Types = types});
}

// The pages of the table's headings are known once pagination reaches the bookmark of
// its last PAGEREF field.
void PaginateToLastPageReference(TDoc &doc, const TTextRange &toc)
{
    if (!HasDocumentLayout())
        return;
    std::vector<ObjectHandle> references;
    CollectFieldsOfRanges(doc, nullptr, toc, fkCode, ftPageRef, references);
    if (references.empty())
        return;
    WideString name;
    ParsePageRefCode(doc.Field(references.back())->CodeText, nullptr, nullptr, name);
    TTextRange target;
    const ObjectHandle bookmark = FindBookmark(doc, name);
    // If the last reference leads to no bookmark, nothing is paginated here and the caller still
    // updates the fields.
    if (bookmark != kNoHandle && GetFieldRange(doc, bookmark, target))
        GetCaretAndView().LocatePosition(doc, target.Start);
}

void TableOfContentsFollowUp(TDoc &doc)
{
    // Searches from one character before the caret, where the table just built ends: caret offset
    // 5 gives 4, and offset 0 stays 0.
    TTextPos before = doc.Caret;
    before.Offset = std::max(before.Offset - 1, 0);
    TTextRange toc;
    if (FindField(doc, before, &toc, fkCode, ftToc, nullptr) == kNoHandle)
        return;
    // Has to come before the update, since the PAGEREF fields take their numbers from pages that
    // pagination must have reached.
    PaginateToLastPageReference(doc, toc);
    TFieldTypeSet types;
    types.Add(ftPageRef);
    UpdateFieldsChained(doc, onTableOfContents, toc, types);
}

void InsertedFieldFollowUp(TDoc &doc, ObjectHandle field)
{
    TTextRange range;
    const TField *inserted = doc.Field(field);
    if (!inserted || !GetFieldRange(doc, field, range))
        return;
    TFieldTypeSet types;
    types.Add(inserted->Type);
    UpdateFieldsChained(doc, onInsertField, range, types);
    // Read again because the update may have changed the length of the field, and with it the end
    // where the caret goes.
    GetFieldRange(doc, field, range);
    TOperationHistory &history = doc.History();
    // The newest entry is the chained update's if that recorded anything, else the insertion's.
    // Its caret is set to the same place as the document's below, so the history and the screen
    // agree.
    if (TOperation *newest = history.At(history.Count() - 1))
        newest->CaretAfter = range.End;
    doc.Caret = range.End;
    if (HasDocumentLayout())
        GetCaretAndView().MoveCaretToLineStart(doc, doc.Caret);
}

void InsertedSymbolFollowUp(TDoc &doc, TCharAttrs format)
{
    EditOptions &options = GetEditOptions();
    uint32_t editFlags = options.EditFlags();
    // Switched off for this one formatting and put back from the saved value below; leaving the
    // function in between would change the option for later edits too.
    options.SetEditFlags(editFlags & ~kEditFlagFormatWholeWord);
    PerformChained(doc, onInsertSymbol,
                   TFormatFontRequest{.Fragment = &doc.Selection(), .Attrs = format});
    options.SetEditFlags(editFlags);
}

// Updates the page fields from the start of the first section concerned to the end of the last:
// the section of the edited header or footer's page, those at both ends of the selection, or the
// caret's.
void PageNumbersFollowUp(TDoc &doc)
{
    std::vector<TSection *> sections;
    if (doc.EditedHeaderFooter != kNoHandle) {
        if (TSection *section = doc.SectionOfPage(doc.EditedPage))
            sections.push_back(section);
    } else if (!IsFragmentEmpty(&doc.Selection())) {
        const TTextRange &active = *doc.Selection().Active();
        // Both ends may lie in the same section, which is then listed twice; that does no harm, as
        // only the front and back of the list are used.
        for (const TTextPos *end : {&active.Start, &active.End}) {
            if (TSection *section = doc.SectionOfPar(end->Par))
                sections.push_back(section);
        }
    } else if (TSection *section = doc.SectionOfPar(doc.Caret.Par)) {
        sections.push_back(section);
    }
    if (sections.empty())
        return;
    TTextRange range;
    int32_t lastPar = sections.back()->LastPar;
    // The offset of the last character of the last paragraph: a length of 12 gives 11, and a
    // length of 0 stays 0.
    int32_t markOffset = std::max(doc.ParagraphAt(lastPar)->Length() - 1, 0);
    MakeRange(sections.front()->FirstPar, 0, lastPar, markOffset, range);
    TFieldTypeSet types;
    types.Add(ftPage);
    types.Add(ftPageRef);
    UpdateFieldsChained(doc, onPageNumbers, range, types);
}

// Called only once the operation is in the history, so the entries of chained follow-ups come
// behind it.
void AfterCommit(Dispatch &d)
{
    switch (d.code) {
    case ocFormatFont:
    case ocChangeDefaultLanguage:
        GetEditFollowUps().ScheduleSpellRecheck(d.doc);
        break;
    case ocBuildTableOfContents:
        TableOfContentsFollowUp(d.doc);
        break;
    case ocRemoveTableOfContents:
        TableBookmarksFollowUp(d);
        break;
    case ocInsertFieldOfKind:
        if (const auto *insertion = d.request.As<TInsertFieldOfKindRequest>())
            InsertedFieldFollowUp(d.doc, insertion->Inserted);
        break;
    case ocInsertSymbol:
        InsertedSymbolFollowUp(d.doc, d.savedFormat);
        break;
    case ocInsertPageNumbers:
        PageNumbersFollowUp(d.doc);
        break;
    default:
        break;
    }
}

bool SameText(const TPar &a, const TPar &b)
{
    // Sizes are compared before the bytes so that memcmp stays inside both texts. The match is
    // exact: texts that differ only in case are different.
    return a.Length() == b.Length() && a.Text().Size() == b.Text().Size() &&
           std::memcmp(a.Text().Data(), b.Text().Data(), a.Text().Size()) == 0;
}

void SortedDuplicatesFollowUp(Dispatch &d)
{
    TDoc &doc = d.doc;
    const TSortParagraphsRequest *sort = d.request.As<TSortParagraphsRequest>();
    if (!sort || !sort->Sorted)
        return;
    std::vector<int32_t> duplicates;
    // Each paragraph is compared with the one before it, which relies on sorting having put equal
    // ones side by side. With First 4 and texts a, a, b, b in paragraphs 4 to 7, the list is 5 and
    // 7; the first of each group is left out.
    for (int32_t i = sort->First + 1; i <= sort->Last && i < doc.ParagraphCount(); ++i) {
        if (SameText(*doc.ParagraphAt(i), *doc.ParagraphAt(i - 1)))
            duplicates.push_back(i);
    }
    if (duplicates.empty() ||
        !GetOperationMessages().ConfirmOnce(kDuplicatesOnceEntry,
                                            kTextTheCurrentSelectionIncludesSeveralParagraphs))
        return;
    // From here on only the caret and the selection change, one range for each duplicate; the text
    // stays as it is.
    SetPos(duplicates.front(), 0, doc.Caret);
    TCompoundFragment &selection = doc.Selection();
    selection.SetCount(static_cast<int32_t>(duplicates.size()));
    for (size_t i = 0; i < duplicates.size(); ++i) {
        int32_t par = duplicates[i];
        MakeParRange(par, 0, doc.ParagraphAt(par)->Length(), *selection.GetRange(int32_t(i)));
    }
    selection.Normalize();
    GetEditFollowUps().UpdateSelectionState(doc);
    GetInterfaceUpdates().RequestUIUpdate();
    GetInterfaceUpdates().RequestRepaint();
}

bool IndexPagesMoved(TDoc &doc, const EntryPages &before)
{
    EntryPages after = LocateIndexEntries(doc);
    // Compares entries as well as pages, so an added, missing or reordered entry counts as moved
    // too.
    return after != before;
}

// Selects the new index (to the last character of the paragraph before the caret's)
// and builds it again while its insertion moves entries to other pages, at most
// kMaxIndexBuildPasses times in all; the last build stays.
void IndexFollowUp(Dispatch &d)
{
    if (!d.indexCheck)
        return;
    TDoc &doc = d.doc;
    // Done before the temporary view mode is left, so both page lists come from print layout.
    bool moved = IndexPagesMoved(doc, d.indexPages);
    doc.LeaveTemporaryViewMode(true);
    GetLayoutRebuild().ArrangePages(doc);
    GetCaretAndView().Repaint(doc);
    // The pass is 0 in the first build and 1 and 2 in the nested ones; with a limit of 3, pass 2
    // stops because 2 + 1 reaches it. A caret in paragraph 0 has no paragraph before it to select.
    if (!moved || doc.Caret.Par == 0 || IndexBuildPass() + 1 >= kMaxIndexBuildPasses)
        return;
    int32_t par = doc.Caret.Par - 1;
    TTextPos target;
    SetPos(par, std::max(doc.ParagraphAt(par)->Length() - 1, 0), target);
    TTextRange extended;
    // The anchor can lie on either side of the target, and the range is made with the earlier
    // position first.
    ComparePos(doc.Anchor, target) <= 0 ? MakeRangeFromPos(doc.Anchor, target, extended)
                                        : MakeRangeFromPos(target, doc.Anchor, extended);
    doc.Selection().SetRange(extended.Start.Par, extended.Start.Offset, extended.End.Par,
                             extended.End.Offset);
    doc.Caret = target;
    ++IndexBuildPass();
    // The same request runs again over the new selection and is chained, so the repeated builds
    // belong to one undo step. Its own IndexFollowUp decides on the next pass before this call
    // returns.
    PerformChainedRequest(doc, onOperation, d.request);
    --IndexBuildPass();
}

// Runs after the guarded edit has ended and the operation flags are cleared, so the chained
// requests started here begin a run of their own.
void InEveryCase(Dispatch &d)
{
    TDoc &doc = d.doc;
    switch (d.code) {
    case ocFormatFont:
    case ocFormatFontRelative:
    case ocResetToStyleFormat:
        if (doc.StateFlag(sfKeepTypingFormat)) {
            GetCaretHost().RecreateCaret(doc);
            GetInterfaceUpdates().RequestUIUpdate();
        }
        break;
    case ocShrinkPageCount:
        if (const auto *shrink = d.request.As<TShrinkPageCountRequest>();
            !shrink || !shrink->Shrunk) {
            GetInterfaceUpdates().RequestRepaint();
            GetOperationMessages().ShowInfoMessage(kTextCannotShrinkPageCount);
        }
        break;
    case ocPaste:
    case ocPasteFragment:
        if (!doc.StateFlag(sfKeepStatusMessage))
            GetOperationProgress().ResetStatusBar();
        break;
    case ocSortParagraphs:
        SortedDuplicatesFollowUp(d);
        break;
    case ocSplitCells:
        PerformChained(doc, onFormatTable, TMakeRowsEqualHeightRequest{});
        break;
    case ocBuildIndex:
        IndexFollowUp(d);
        break;
    default:
        break;
    }
}

// The one run of every operation.
bool Run(TDoc &doc, TRequestRef request)
{
    const TOperationCode code = request.Code();
    const TOperationCodeInfo *info = OperationCodeInfo(code);
    // Inserting and renaming a bookmark first remove one of the same name.
    bool removesBookmarks = code == ocInsertBookmark || code == ocRenameBookmark;
    // Checked before anything is opened, so a refusal leaves document and history untouched. A
    // code without a table entry is not refused: it opens and closes an operation with no handler
    // run, and the result is true.
    if (info && (!HasOperationHandler(code) ||
                 (removesBookmarks && !HasOperationHandler(ocRemoveBookmark))))
        return false;
    Dispatch d{doc, request, info};
    CaretHost &caret = GetCaretHost();
    doc.BeginGuardedEdit();
    doc.SetStateFlags({sfPerformingOperation, sfUnread120}, true);
    // Cleared at the start so that what is read after the handler was set during this run.
    doc.SetStateFlags({sfOperationRecorded, sfMessageShown}, false);
    if (!doc.StateFlag(sfNeverSet131))
        doc.SetStateFlag(sfUnread130, false);
    if (!caret.CopyingSelection())
        ForgetFastNavigationReturn();

    TOperation &opened = BeginOperation(doc, onOperation);
    if (info)
        RunCode(d, opened);
    std::unique_ptr<TOperation> operation = EndOperationLevel(doc);
    doc.SetStateFlag(sfUserEdit, false);
    if (doc.StateFlag(sfResetRulers)) {
        MainWindowUpdates &mainWindow = GetMainWindowUpdates();
        mainWindow.ResetRulers(doc);
        mainWindow.SetUIUpdateRequest(kUiUpdateRulers);
    }
    bool recorded = operation && operation->Count() > 0;
    doc.SetStateFlag(sfOperationRecorded, recorded);
    // Without a window a recorded operation is not committed: it is destroyed by the reset below
    // and no AfterCommit follows. sfOperationRecorded is still on then, which is why RunChained
    // also looks for the history entry.
    if (recorded && doc.Window()) {
        bool steady = info && (info->Flags & ocfNoCaretScrolling);
        if (steady)
            doc.PushStateFlagOn(sfNoCaretScrolling);
        UpdateAfterEdit(doc);
        if (steady)
            doc.PopStateFlag();
        TOperationHistory &history = doc.History();
        // The name RunChained left for this entry. It is cleared before the follow-ups run, so
        // none of them inherits it.
        if (history.PendingName != kNoOperationName) {
            operation->Name = history.PendingName;
            history.PendingName = kNoOperationName;
        }
        CommitOperation(doc, std::move(operation));
        doc.SetStateFlag(sfUneditedNewDocument, false);
        AfterCommit(d);
        // Each follow-up passes through Run, which clears this flag at its start; it is set again
        // to speak for this operation.
        doc.SetStateFlag(sfOperationRecorded, true);
    }
    operation.reset();
    doc.EndGuardedEdit();
    doc.SetStateFlags({sfPerformingOperation, sfResetRulers, sfUnread120}, false);
    InEveryCase(d);
    if (doc.StateFlag(sfMessageShown) && caret.CaretAllowed(doc))
        caret.RecreateCaret(doc);
    return true;
}

bool RunChained(TDoc &doc, TOperationName name, TRequestRef request)
{
    TOperationHistory &history = doc.History();
    TOperationName pending = history.PendingName;
    history.PendingName = name;
    // The entry this call commits; its own follow-ups may commit more behind it.
    int32_t slot = history.Index() + 1;
    bool accepted = Run(doc, request);
    // A refused request never reached the commit that uses up the name, so the earlier one is put
    // back.
    if (!accepted)
        history.PendingName = pending;
    if (doc.StateFlag(sfOperationRecorded) && accepted && history.At(slot)) {
        history.At(slot)->Flags |= ofChained;
    } else {
        // A follow-up that recorded nothing has cleared the flag in Run; it is turned on again so
        // that callers do not take the preceding operation for an empty one.
        doc.SetStateFlag(sfOperationRecorded, true);
    }
    return accepted;
}

} // namespace

void operation_registry::Install(TOperationCode code, Thunk thunk)
{
    // Installing for a code again replaces its handler; a code beyond the table is ignored.
    if (code <= kLastOperationCode)
        Handlers()[code] = std::move(thunk);
}

void RemoveOperationHandler(TOperationCode code)
{
    // An empty thunk makes HasOperationHandler answer false, and Run then refuses the code if it
    // has a table entry.
    operation_registry::Install(code, {});
}

bool HasOperationHandler(TOperationCode code)
{
    return code <= kLastOperationCode && Handlers()[code] != nullptr;
}

bool PerformRequest(TDoc &doc, TRequestRef request)
{
    return Run(doc, request);
}

bool PerformChainedRequest(TDoc &doc, TOperationName name, TRequestRef request)
{
    return RunChained(doc, name, request);
}
