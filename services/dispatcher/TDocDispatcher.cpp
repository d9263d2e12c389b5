/*
 * Owns the open documents and carries out their creation, opening, reverting, closing and lookup.
 * A document is built or loaded outside the list, enters it through AddAndShow and leaves it
 * through TakeOut, which also clears it from the joint selection and the active pointer. Window
 * work is passed to the host. The constructor registers the dispatcher in a file-wide pointer that
 * the free functions at the end read. Start-up has a fixed order: safe copies, documents to
 * reload, command-line files, then a blank document if none is open.
 */
#include "services/dispatcher/TDocDispatcher.h"

#include "document/EditFollowUps.h"
#include "document/LayoutRebuild.h"
#include "document/TDoc.h"
#include "document/TDocOpeningOptions.h"
#include "document/fields/FieldRoutines.h"
#include "document/undo/UndoRedo.h"
#include "document/view/CaretAndView.h"
#include "embedded/UITextIds.h"
#include "files/DocumentLoader.h"
#include "files/FileCommandFlags.h"
#include "files/FileFailures.h"
#include "files/SavingDriver.h"
#include "foundation/DispatcherFlags.h"
#include "foundation/FolderPaths.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/ProgramFolders.h"
#include "foundation/TMemory.h"
#include "foundation/settings/DataPathCoding.h"
#include "foundation/text/DecimalText.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/StringCompare.h"
#include "platform/Unicode.h"
#include "services/clipboard/TClipboardManager.h"
#include "services/clipboard/TRevoveZedu.h"
#include "services/dispatcher/DispatcherHost.h"
#include "services/files/FileMessages.h"
#include "services/files/FileTypes.h"
#include "services/files/FormatNames.h"
#include "services/templates/Templates.h"

#include <QCollator>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int32_t kRevertQuestionEntry = 1;
constexpr std::u16string_view kProjectExtension = u".qdpr";
constexpr std::u16string_view kReadOnlySuffix = u"!r";
constexpr size_t kPlacementValues = 4; // left, top, width, height after the file name

TDocDispatcher *dispatcher = nullptr;

bool EndsWith(std::u16string_view text, std::u16string_view tail, bool ignoreCase)
{
    if (text.size() < tail.size())
        return false;
    const std::u16string_view end = text.substr(text.size() - tail.size());
    return ignoreCase ? platform::EqualIgnoreCase(end, tail) : end == tail;
}

// The path with the extension of model's file name in place of its own.
WideString WithExtensionOf(const WideString &path, const WideString &model)
{
    const WideString own = FileExtension(path);
    return path.substr(0, path.size() - own.size()) + FileExtension(model);
}

// A new document with its window; until the window is shown a failure frees both.
std::unique_ptr<TDoc> NewDocumentForDispatcher(uint8_t viewMode)
{
    std::unique_ptr<TDoc> doc = NewDocumentWithWindow();
    doc->SetStateFlag(sfFreeWindow, true);
    doc->SetViewMode(viewMode);
    return doc;
}

// Copies the template's main text through an RTF buffer, so that only content and
// formatting pass over, not the template's name or format.
void CopyTemplateText(TDoc &templateDoc, TDoc &doc)
{
    TMemory buffer;
    TDocSavingOptions save;
    save.Target = kSaveToMemory;
    save.Format = dfRtf;
    save.Flags = SaveFlagCopy;
    save.Range = MainTextRange(templateDoc);
    save.TargetBuffer = &buffer;
    if (!SaveDocument(templateDoc, save))
        throw std::runtime_error("the template could not be copied");
    TDocOpeningOptions load;
    // The options are given the buffer's own data and size, so the buffer has to outlive the load.
    load.Init(buffer.Data(), buffer.Size());
    if (!LoadDocument(doc, load))
        throw std::runtime_error("the template copy could not be read");
}

void FillNewDocumentFromTemplate(TDoc &doc, const WideString &templateName, int32_t format,
                                 bool templateChosen)
{
    const int32_t defaultFormat = DefDocTemplates().DefDocFmt;
    const WideString name = templateChosen ? templateName : GetFormatTemplateName(format);
    TemplateDocument templateDoc = OpenTemplateDocument(name);
    if (!templateDoc)
        throw std::runtime_error("no template document");
    // This refers into templateDoc, which must stay alive until the last use of source below.
    TDoc &source = *templateDoc.Get();
    CopyTemplateText(source, doc);
    // A chosen template overrules the format passed in: its own format is taken if it can be
    // saved, else the default one. Without a chosen template the format picked the template above
    // and is kept if it is a real one.
    if (templateChosen)
        format = IsSavableFormat(source.Format()) ? source.Format() : defaultFormat;
    else if (format < 0 || format >= dfDetect)
        format = defaultFormat; // "detect" names no format a new document could take
    doc.SetFormat(format);
    WideString path = doc.MakeUntitledFileName();
    // The extension is taken over only when the document that was opened has the chosen template's
    // own path; otherwise the untitled name stays as made.
    if (templateChosen && platform::EqualIgnoreCase(source.Path(), TemplatePath(templateName)))
        path = WithExtensionOf(path, source.Path());
    doc.SetPath(path);
}

} // namespace

TDocDispatcher::TDocDispatcher(DispatcherHost &host) : host_(host)
{
    dispatcher = this;
}

// Closing goes through CloseDocument, which calls the host, so the host must outlive the
// dispatcher. The registration is dropped only afterwards, because ending the side-by-side view on
// the way looks documents up through it.
TDocDispatcher::~TDocDispatcher()
{
    while (!docs_.empty())
        CloseDocument(*docs_.back(), true);
    if (dispatcher == this)
        dispatcher = nullptr;
}

TDoc *TDocDispatcher::Document(int32_t i) const
{
    return i >= 0 && i < DocumentCount() ? docs_[i].get() : nullptr;
}

// The pointer is only compared with the open documents and not followed, so nullptr or a document
// that is not listed leaves no active document.
void TDocDispatcher::SetActiveDocument(TDoc *doc)
{
    auto it = std::find_if(docs_.begin(), docs_.end(),
                           [doc](const std::unique_ptr<TDoc> &open) { return open.get() == doc; });
    active_ = it == docs_.end() ? nullptr : doc;
}

bool TDocDispatcher::IsRestored(const TDoc &doc) const
{
    return restoredSerials_.count(doc.SerialNumber()) > 0;
}

void TDocDispatcher::SetSelectedTogether(std::vector<TDoc *> docs)
{
    // One document alone is no joint selection and is stored as none; TakeOut keeps the same rule
    // when a selection shrinks.
    selectedTogether_ = docs.size() == 1 ? std::vector<TDoc *>() : std::move(docs);
}

int CompareDocumentsByName(const TDoc &a, const TDoc &b)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto name = [](const TDoc &doc) {
        return QString::fromStdU16String(ExtractFileName(doc.GetFilePath()));
    };
    if (const int order = collator.compare(name(a), name(b)); order != 0)
        return order;
    // Files of the same name in different folders compare equal above, so the serial number
    // settles their order and keeps it the same from one sort to the next.
    return a.SerialNumber() < b.SerialNumber() ? -1 : (a.SerialNumber() > b.SerialNumber() ? 1 : 0);
}

// The target is the index the document has afterwards. Moving 0 to 2 in A B C D first leaves B C D
// and then gives B C A D. Only the owning pointers move, so references to the documents stay
// valid.
void TDocDispatcher::MoveDocument(int32_t from, int32_t to)
{
    const auto count = static_cast<int32_t>(docs_.size());
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    std::unique_ptr<TDoc> moved = std::move(docs_[static_cast<size_t>(from)]);
    docs_.erase(docs_.begin() + from);
    docs_.insert(docs_.begin() + to, std::move(moved));
}

// The program-wide bank whose document the dispatcher holds as this one.
TRevoveZedu *TDocDispatcher::LentRevoveZedu(const TDoc &doc)
{
    if (!doc.StateFlag(sfRevoveZedu) || !ClipboardManagerSlot().Installed())
        return nullptr;
    TClipboardManager &clipboard = GetClipboardManager();
    if (!clipboard.HasRevoveZedu())
        return nullptr;
    TRevoveZedu &bank = clipboard.GetRevoveZedu();
    // The flag alone is not enough: CloseDocument hands the document back to the bank found here,
    // so it must be the very one the bank has lent.
    return bank.IsLent() && &bank.Document() == &doc ? &bank : nullptr;
}

// True only when the bank's document was newly shown. One that is already lent is just activated,
// as it cannot be lent twice.
bool TDocDispatcher::ShowRevoveZedu()
{
    if (!ClipboardManagerSlot().Installed())
        return false;
    TRevoveZedu &bank = GetClipboardManager().GetRevoveZedu();
    if (bank.IsLent()) {
        bank.Document().ActivateWindow();
        return false;
    }
    // The count of created documents is left alone, so the blank start-up document can still give
    // way to a file opened later.
    AddAndShow(bank.Lend(), Options.Maximize && active_ == nullptr);
    return true;
}

bool TDocDispatcher::SortDocumentsByName()
{
    const auto before = [](const std::unique_ptr<TDoc> &a, const std::unique_ptr<TDoc> &b) {
        return CompareDocumentsByName(*a, *b) < 0;
    };
    // Tested first so that the result tells the caller whether the order really changed.
    if (std::is_sorted(docs_.begin(), docs_.end(), before))
        return false;
    std::stable_sort(docs_.begin(), docs_.end(), before);
    return true;
}

bool TDocDispatcher::NewDocument(const WideString &templateName, int32_t format,
                                 bool templateChosen)
{
    if (!CanOpenAnotherDocument())
        return false;
    // Taken before the document is added, since showing its window can change the active document.
    const bool hadActive = active_ != nullptr;
    std::unique_ptr<TDoc> doc;
    // The exceptions thrown while the template is copied end here as a plain false. AddAndShow
    // lies outside, so the list is not touched before the document is complete.
    try {
        doc = MakeNewDocument(templateName, format, templateChosen);
    } catch (const std::exception &) {
        return false;
    }
    // Nothing was thrown, but the user cancelled the password of an encrypted document.
    if (!doc)
        return false;
    AddAndShow(std::move(doc), Options.Maximize && !hadActive);
    ++createdCount_;
    host_.ResetStatusMessage();
    return true;
}

std::unique_ptr<TDoc> TDocDispatcher::MakeNewDocument(const WideString &templateName,
                                                      int32_t format, bool templateChosen)
{
    std::unique_ptr<TDoc> doc =
        NewDocumentForDispatcher(format == dfText ? Options.ViewModeTXT : Options.ViewMode);
    FillNewDocumentFromTemplate(*doc, templateName, format, templateChosen);
    if (doc->Format() == dfEncrypted && !host_.AskNewDocumentPassword(*doc))
        return nullptr;
    doc->InitNewDocument();
    GetFieldRoutines().UpdateMainTextFields(*doc);
    // This follows the field update, so that filling the document cannot be undone. The empty
    // history also lets CloseBlankStartupDocument recognise a document nobody has edited, and
    // clearing the modified flag comes last because the steps before it may change the document.
    DiscardUndoEntries(*doc);
    doc->SetModified(false);
    return doc;
}

bool TDocDispatcher::OpenDocument(const WideString &fileName, int32_t format, uint32_t openFlags)
{
    if (openFlags & ofRevoveZedu)
        return ShowRevoveZedu();
    const WideString name = fileName.empty() ? fileName : ExpandToLongPath(fileName);
    // A false result also covers a file that is open already and stays as it is: its window is
    // only activated. After a revert the old document is gone and the file is loaded like any
    // other.
    if (TDoc *open = FindOpenDocument(name, true)) {
        if (!RevertOpenDocument(*open, name, openFlags))
            return false;
    }
    // Asked after a revert, whose closed document has freed a place. Restored safe copies are let
    // in beyond the limit.
    if (!(openFlags & ofRestoreSafeCopy) && !CanOpenAnotherDocument())
        return false;
    const bool hadActive = active_ != nullptr;
    std::unique_ptr<TDoc> doc = LoadNewDocument(name, format, openFlags);
    if (!doc)
        return false;
    host_.RestoreEditingTime(*doc);
    if (!(openFlags & (ofRestoreSafeCopy | ofNotRecent)))
        host_.AddToRecentLists(name);
    const TDoc &added = AddAndShow(std::move(doc), Options.Maximize && !hadActive);
    // The new document is in the list by now, so closing the blank one does not empty it and
    // NoDocumentsLeft is not called. The count goes up only afterwards: the blank document made it
    // 1, and this test needs to see that 1.
    CloseBlankStartupDocument(added);
    ++createdCount_;
    // While a list is being reopened the message is reset once at its end, in
    // ReopenDocumentsToReload.
    if (!DocDispatcherFlag(ddfReopeningList))
        host_.ResetStatusMessage();
    return true;
}

// True when the open document was closed so that the file opens again from disk.
bool TDocDispatcher::RevertOpenDocument(TDoc &open, const WideString &fileName, uint32_t openFlags)
{
    open.ActivateWindow();
    const bool unchanged = !open.Modified() && !open.StateFlag(sfNeverSaved) && !IsRestored(open);
    // The question comes last in the condition, so it is not put during start-up or when the open
    // document has no changes to lose.
    const bool revert = !DocDispatcherFlag(ddfStartupOpening) && !unchanged &&
                        ShowMessageBoxOnceFmtW(GetUIText(kTextYouAreTryingToOpenThis), fileName,
                                               mtConfirmation, kRevertQuestionEntry) == mrYes;
    if (!revert) {
        if (!(openFlags & ofNotRecent)) {
            host_.AddToRecentLists(fileName);
            host_.UpdateCaptions();
        }
        return false;
    }
    // The changes are dropped here and the reference is dead afterwards; the caller must not use
    // it again.
    CloseDocument(open, true);
    return true;
}

std::unique_ptr<TDoc> TDocDispatcher::LoadNewDocument(const WideString &fileName, int32_t format,
                                                      uint32_t openFlags)
{
    std::unique_ptr<TDoc> doc = NewDocumentForDispatcher(
        // A safe copy is always a whole formatted document, whatever its extension.
        HasFormattedDocumentExtension(fileName) || (openFlags & ofRestoreSafeCopy)
            ? Options.ViewMode
            : Options.ViewModeTXT);
    // The loader gives a reopened copy the name it recorded and makes it the safe copy.
    doc->SetStateFlag(sfReopenedSafeCopy, (openFlags & ofRestoreSafeCopy) != 0);
    // Lasts until the function returns, so a failure is also reported with the loading flag set.
    DispatcherFlagScope loading(ddfLoadingFile);
    TDocOpeningOptions options;
    options.Source = 0;
    options.Format = format;
    options.FileName = fileName;
    // A file on disk comes before a built-in template of the same path, which is used only when no
    // such file exists.
    if (!FileExists(fileName) && IsBuiltInTemplatePath(fileName)) {
        if (!LoadBuiltInTemplate(fileName, options, *doc))
            return nullptr;
    } else if (const FileResult loaded = LoadDocument(*doc, options, LoadQuestionBoxes());
               !loaded) {
        ReportFileFailure(loaded);
        return nullptr;
    }
    // A document that was asked for read-only is not also listed as denied; only an unrequested
    // refusal is noted.
    if (DocDispatcherFlag(ddfOpenReadOnly))
        doc->SetStateFlags({sfReadOnly, sfReadOnlyByRequest}, true);
    else if (options.WritingDenied)
        accessDenied_.push_back(fileName);
    // RevertOpenDocument and CloseBlankStartupDocument look this up, so that a restored document
    // is neither taken for unchanged nor closed as blank.
    if (openFlags & ofRestoreSafeCopy)
        restoredSerials_.insert(doc->SerialNumber());
    return doc;
}

TDoc &TDocDispatcher::AddAndShow(std::unique_ptr<TDoc> doc, bool maximize)
{
    // Remains valid after the move below, because only the ownership passes to the list and the
    // document itself stays in place.
    TDoc &added = *doc;
    // From now on the window closes itself and the document with it.
    added.SetStateFlag(sfFreeWindow, false);
    // Text typed before any caret move takes the format found at the caret.
    GetEditFollowUps().UpdateSelectionState(added);
    // The document is listed before the host is told, so captions and the document bar already
    // find it.
    docs_.push_back(std::move(doc));
    host_.UpdateCaptions();
    host_.DocumentBarChanged(nullptr);
    host_.ShowDocumentWindow(added, maximize);
    // The window's caret takes its shape from the format at the caret.
    GetCaretAndView().ApplyCaretState(added);
    return added;
}

// The automatic blank document of start-up gives way to the first real one. A restored
// document is never that one: closing it would remove its safe copy unseen.
void TDocDispatcher::CloseBlankStartupDocument(const TDoc &opened)
{
    if (createdCount_ != 1 || !Options.CreateNewDocAtStartup || opened.StateFlag(sfRevoveZedu))
        return;
    // The list cannot be empty here, as the opened document has just been added. Only the front
    // document is considered, and a single undo entry is enough to keep it.
    TDoc &first = *docs_.front();
    if (&first != &opened && first.StateFlag(sfNeverSaved) && first.History().Count() == 0 &&
        !IsRestored(first))
        CloseDocument(first, true);
}

bool TDocDispatcher::OpenFile(const WideString &fileName)
{
    // Projects branch off before the limit is checked, since a project is not itself a document.
    if (EndsWith(fileName, kProjectExtension, true))
        return OpenProject(fileName);
    if (!CanOpenAnotherDocument())
        return false;
    WideString name = fileName;
    FixPortableDrive(name);
    if (IsPictureFileName(name)) {
        // A picture becomes a document only once pictures can be pasted into one.
        ShowErrorMessageFmtW(GetUIText(kTextCannotOpenFile), name);
        return false;
    }
    const uint32_t flags =
        DocDispatcherFlag(ddfReopeningList) ? ofDefault | ofNotRecent : ofDefault;
    host_.ForgetTextConversionAnswer();
    return OpenDocument(name, dfDetect, flags);
}

void TDocDispatcher::OpenFiles(const std::vector<WideString> &fileNames)
{
    for (const WideString &name : fileNames) {
        // Stopping here keeps the limit message from appearing once for each remaining file. A
        // file that merely fails to open does not stop the others.
        if (!CanOpenAnotherDocument())
            break;
        OpenFile(name);
    }
}

void TDocDispatcher::CloseDocument(TDoc &doc, bool freeWindow)
{
    const bool terminating = host_.IsApplicationTerminating();
    // The view ends while the document is still listed, so its window is found and put back as
    // well.
    if (sideBySide_.Involves(doc))
        sideBySide_.Set(nullptr, nullptr, active_);
    // Only the last document decides whether the next first window opens maximised, and its state
    // must be read while the window still exists.
    if (!terminating && docs_.size() == 1 && docs_.front().get() == &doc)
        Options.Maximize = host_.DocumentWindowState(doc) == dwsMaximized;
    const size_t selectedBefore = selectedTogether_.size();
    std::unique_ptr<TDoc> owned = TakeOut(doc);
    if (!owned)
        return;
    if (selectedTogether_.size() != selectedBefore && !terminating)
        host_.RequestUIUpdate();
    // The document is off the list but not yet freed, so the host may still use the reference.
    host_.DocumentBarChanged(&doc);
    if (TRevoveZedu *bank = LentRevoveZedu(*owned)) {
        // Its window only closes: the bank stays loaded with its document.
        host_.HideDocumentWindow(*owned);
        bank->TakeBack(std::move(owned));
    } else {
        owned->SetStateFlag(sfFreeWindow, freeWindow);
        // The document has already left the list, so if its destruction leads to
        // DocumentDestroyed, TakeOut finds nothing there to release.
        owned.reset();
    }
    if (docs_.empty()) {
        active_ = nullptr;
        host_.UpdateUINow();
        host_.NoDocumentsLeft();
    }
    host_.RequestUIUpdate();
}

// Removes the document from every list and hands it over; nullptr when it is not open.
std::unique_ptr<TDoc> TDocDispatcher::TakeOut(TDoc &doc)
{
    auto it = std::find_if(docs_.begin(), docs_.end(), [&doc](const std::unique_ptr<TDoc> &open) {
        return open.get() == &doc;
    });
    std::unique_ptr<TDoc> owned;
    if (it != docs_.end()) {
        owned = std::move(*it);
        docs_.erase(it);
    }
    auto selected = std::find(selectedTogether_.begin(), selectedTogether_.end(), &doc);
    if (selected != selectedTogether_.end()) {
        selectedTogether_.erase(selected);
        // Three selected documents become two and stay selected together; when two become one, the
        // selection is dropped.
        if (selectedTogether_.size() == 1)
            selectedTogether_.clear();
    }
    if (active_ == &doc)
        active_ = nullptr;
    return owned;
}

void TDocDispatcher::DocumentDestroyed(TDoc &doc)
{
    // Not ours to free any more: the document is already being destroyed.
    TakeOut(doc).release();
}

void TDocDispatcher::OpenStartupDocuments()
{
    // Holds for the whole start-up and keeps RevertOpenDocument from asking when a file is named
    // twice, for example in the reload list and on the command line.
    DispatcherFlagScope startup(ddfStartupOpening);
    CreateBuiltInTemplateFiles(Startup.DontSaveSettings);
    OfferFoundSafeCopies();
    // Modes up to 1 reopen the list, 1 and 2 open the command-line files, so 1 does both in this
    // order. The blank document belongs to modes up to 1 alone.
    if (Startup.Mode <= 1)
        ReopenDocumentsToReload();
    if (Startup.Mode == 1 || Startup.Mode == 2)
        OpenCommandLineFiles();
    if (docs_.empty() && Startup.Mode <= 1 && Options.CreateNewDocAtStartup &&
        !Startup.NoNewDocument)
        NewDocument({}, DefDocTemplates().DefDocFmt, false);
    // AddAndShow updates the captions for an added document; with none open it has to be done
    // here.
    if (docs_.empty())
        host_.UpdateCaptions();
}

void TDocDispatcher::ReopenDocumentsToReload()
{
    if (Startup.DocsToReload.empty())
        return;
    DispatcherFlagScope reopening(ddfReopeningList);
    const std::u16string_view list = Startup.DocsToReload;
    for (size_t start = 0; start <= list.size();) {
        // A last name without a semicolon runs to the end. For "a.qd;b.qd!r", 11 characters long,
        // start goes 0, 5, 12 and the loop ends.
        const size_t end = std::min(list.find(u';', start), list.size());
        std::u16string_view name = list.substr(start, end - start);
        start = end + 1;
        const bool readOnly = EndsWith(name, kReadOnlySuffix, false);
        if (readOnly)
            name.remove_suffix(kReadOnlySuffix.size());
        // Tested after the suffix is cut, so an entry of just "!r" is skipped like an empty one.
        if (name.empty())
            continue;
        DispatcherFlagScope readOnlyScope(readOnly ? ddfOpenReadOnly : 0u);
        OpenFile(ExpandToLongPath(DecodeDataPath(WideString(name))));
    }
    // Placements wait until the whole list is open, and so reach documents restored from safe
    // copies too.
    for (const auto &doc : docs_)
        RestoreWindowPlacement(*doc);
    if (TDoc *toActivate = FindOpenDocument(Startup.ReloadDocToActivate, true))
        toActivate->ActivateWindow();
    else
        Startup.ReloadDocToActivate.clear();
    host_.ResetStatusMessage();
}

// The first file that fails stops the rest.
void TDocDispatcher::OpenCommandLineFiles()
{
    for (const WideString &file : Startup.Files) {
        if (!OpenFile(ExpandToLongPath(file)))
            break;
    }
}

void TDocDispatcher::RestoreWindowPlacement(TDoc &doc)
{
    const std::vector<WideString> &entries = Startup.WindowPlacement;
    auto it = std::find_if(entries.begin(), entries.end(), [&doc](const WideString &entry) {
        return platform::EqualIgnoreCase(entry, doc.Path());
    });
    // The entries are one flat list, a file name followed by its four numbers, so at least five
    // must remain from the name on.
    if (it == entries.end() || static_cast<size_t>(entries.end() - it) <= kPlacementValues)
        return;
    int32_t values[kPlacementValues];
    for (size_t i = 0; i < kPlacementValues; ++i) {
        const std::optional<int32_t> value = ReadSignedDecimal(it[i + 1]);
        // Nothing has been applied yet, so one unreadable number leaves the window where it is.
        if (!value)
            return;
        values[i] = *value;
    }
    // Width and height become right and bottom: 10, 20, 300, 200 gives the bounds 10, 20, 310,
    // 220.
    host_.SetDocumentWindowBounds(
        doc, {values[0], values[1], values[0] + values[2], values[1] + values[3]});
}

// Throws without a dispatcher, so code that may run that early or late should ask
// DocDispatcherExists first.
TDocDispatcher &GetDocDispatcher()
{
    if (!dispatcher)
        throw std::logic_error("no document dispatcher");
    return *dispatcher;
}

bool DocDispatcherExists()
{
    return dispatcher != nullptr;
}

TDoc *GetActiveDocument()
{
    return dispatcher ? dispatcher->ActiveDocument() : nullptr;
}

WideString GetOpenProjectPath()
{
    return dispatcher ? dispatcher->ProjectPath() : WideString();
}

bool CanOpenAnotherDocument()
{
    // Without a dispatcher the limit does not apply. At the limit a false answer also shows the
    // user a message, so this is no silent query.
    if (!dispatcher || dispatcher->DocumentCount() < kMaxOpenDocuments ||
        DocDispatcherFlag(ddfNoDocumentLimit))
        return true;
    ShowInfoMessageFmtInt("No more than %d documents can be opened at a time.", kMaxOpenDocuments);
    return false;
}

TDoc *FindOpenDocument(const WideString &fileName, bool normalize)
{
    if (!dispatcher || fileName.empty())
        return nullptr;
    WideString name = fileName;
    if (normalize) {
        name = ExpandToLongPath(name);
        FixPortableDrive(name);
    }
    const auto &docs = dispatcher->docs_;
    // The search runs from the back, so of two documents with the same path the later in the list
    // is found. Letter case is ignored.
    auto it = std::find_if(docs.rbegin(), docs.rend(), [&name](const std::unique_ptr<TDoc> &doc) {
        return platform::EqualIgnoreCase(doc->Path(), name);
    });
    return it == docs.rend() ? nullptr : it->get();
}

bool IsDocumentOpen(const WideString &fileName)
{
    return FindOpenDocument(fileName, true) != nullptr;
}

TDoc *FindOpenDocumentBySerial(int32_t serial)
{
    if (!dispatcher)
        return nullptr;
    for (int32_t i = dispatcher->DocumentCount() - 1; i >= 0; --i) {
        if (dispatcher->Document(i)->SerialNumber() == serial)
            return dispatcher->Document(i);
    }
    return nullptr;
}

// The template files come first and are listed even without a dispatcher; the open documents'
// paths follow in list order.
std::vector<WideString> GetOpenDocumentNames()
{
    std::vector<WideString> names = ListTemplateFiles();
    for (int32_t i = 0; dispatcher && i < dispatcher->DocumentCount(); ++i)
        names.push_back(dispatcher->Document(i)->Path());
    return names;
}

void RefreshAllDocumentWindows()
{
    if (!dispatcher)
        return;
    for (const auto &doc : dispatcher->docs_) {
        DocumentWindow *window = doc->Window();
        if (!window || dispatcher->host_.DocumentWindowState(*doc) == dwsMinimized)
            continue;
        window->ArrangeControls();
        doc->PushStateFlagOff(sfShown);
        // The zoom keeps its value; the call is made for what setting it brings about, with
        // sfShown held off. The push above and the pop below must stay paired.
        doc->SetZoom(doc->Zoom());
        doc->PopStateFlag();
        window->RefreshRulers();
    }
    dispatcher->host_.UpdateUINow();
}

void RelayoutAllDocuments()
{
    // Minimised documents are included here, unlike in RefreshAllDocumentWindows.
    for (int32_t i = 0; dispatcher && i < dispatcher->DocumentCount(); ++i)
        GetLayoutRebuild().RelayoutAll(*dispatcher->Document(i));
}
