/*
 * Carries out what the dispatcher and the file commands ask of the main window, using MDI frames,
 * the status bar, message boxes, dialogs and the options. A document's frame is found through its
 * form, whose parent it is, so no separate table has to be kept in step. Adding or removing a
 * frame sets kRunRebuildWindowList and requests a UI update. Calls to the dispatcher need
 * SetDispatcher first and are skipped without it. Minimize all keeps its saved states on the
 * frames, while full screen keeps its own in members.
 */
#include "app/wiring/MainWindowHosts.h"

#include "app/core/DocumentFormOf.h"
#include "app/core/MainPendingFlags.h"
#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "app/dialogs/DocumentFileDialogs.h"
#include "app/program/ProgramDocumentHost.h"
#include "app/shell/DocumentWindowActivation.h"
#include "app/shell/MinimizeAll.h"
#include "app/shell/WindowTiling.h"
#include "app/shell/docbar/TDocBar.h"
#include "app/shell/statusbar/ProgramStatusBar.h"
#include "dialogs/TGoToForm.h"
#include "document/OperationDispatcher.h"
#include "document/TCharAttrs.h"
#include "docwindow/CascadePlacement.h"
#include "editing/sections/SectionOperations.h"
#include "files/LoadStateFlags.h"
#include "files/SaveCommands.h"
#include "files/SaveStateFlags.h"
#include "files/text/TextEncodingChoice.h"
#include "foundation/FolderPaths.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/ProgramEvents.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/TextArgs.h"
#include "platform/QtGeometry.h"
#include "platform/Unicode.h"
#include "services/dialogs/BackupFilesModel.h"
#include "services/dialogs/TEncPswdForOpeningForm.h"
#include "services/dialogs/TEncPswdForSavingForm.h"
#include "services/dialogs/TTextConvForm.h"
#include "services/dispatcher/DocumentCaption.h"
#include "services/dispatcher/TDocDispatcher.h"
#include "services/files/FileMessages.h"
#include "services/files/PasswordReuseFlags.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace {

// The Minimize-all mark and the state it saved, kept on the window itself so that a
// window closed meanwhile takes them along.
constexpr char kMinimizeAllMark[] = "qmMinimizeAllMark";
constexpr char kSavedWindowState[] = "qmSavedWindowState";

// Minimized is tested first, so it wins over maximized if a window reports both.
TDocWindowState StateOf(const QMdiSubWindow &sub)
{
    if (sub.isMinimized())
        return dwsMinimized;
    return sub.isMaximized() ? dwsMaximized : dwsNormal;
}

void ShowInState(QMdiSubWindow &sub, TDocWindowState state)
{
    if (state == dwsMinimized)
        sub.showMinimized();
    else if (state == dwsMaximized)
        sub.showMaximized();
    else
        sub.showNormal();
}

// Element i describes windows[i], and both StoreMarks and RunMinimizeAll rely on that order. A
// window that was never marked lacks the two properties; they then read as false and 0.
std::vector<TMinimizeAllWindow> MinimizeAllView(const std::vector<QMdiSubWindow *> &windows)
{
    std::vector<TMinimizeAllWindow> view;
    for (const QMdiSubWindow *sub : windows)
        view.push_back({StateOf(*sub), TDocWindowState(sub->property(kSavedWindowState).toInt()),
                        sub->property(kMinimizeAllMark).toBool()});
    return view;
}

// view must match windows in length and order. Both properties are written on each window, marked
// or not, so a mark that was taken back in view disappears from the window too.
void StoreMarks(const std::vector<QMdiSubWindow *> &windows,
                const std::vector<TMinimizeAllWindow> &view)
{
    for (size_t i = 0; i < windows.size(); ++i) {
        windows[i]->setProperty(kMinimizeAllMark, view[i].marked);
        windows[i]->setProperty(kSavedWindowState, int(view[i].saved));
    }
}

} // namespace

namespace {

// The preview shows the text in the document's own font, the default one for a format
// that names none.
WideString PreviewFaceOf(int32_t font)
{
    const TRegFont *entry = FontManager().Font(ObjectHandle(FaceOfFont(font)));
    // An empty name is returned when the font manager has no entry for the face.
    return entry ? entry->name : WideString();
}

// The window that comes forward when a maximised one has closed is maximised too. The area
// brings it forward only once the closed frame has gone, so this waits for that.
void KeepNextWindowMaximized(QMdiArea &area, QMdiSubWindow &closing)
{
    // Two waits are chained: destroyed is emitted while the frame is still being torn down, and
    // the queued call then runs from the event loop. The area is the context object of both, so
    // nothing runs once the area itself has gone.
    QObject::connect(&closing, &QObject::destroyed, &area, [&area] {
        QMetaObject::invokeMethod(
            &area,
            [&area] {
                // There is no next window when the last one has closed.
                if (QMdiSubWindow *next = area.activeSubWindow())
                    next->showMaximized();
            },
            Qt::QueuedConnection);
    });
}

constexpr int32_t kMinimumWindowSize = 100;
// "General" "FlagsDOn": options on unless switched off; 0x8000 makes Save As offer the
// document's own folder.
constexpr int32_t kSaveAsOffersOwnFolder = 0x8000;

} // namespace

MainWindowHosts::MainWindowHosts(QMdiArea &area, QStatusBar &statusBar)
    : area_(area), statusBar_(&statusBar)
{
    // The window that loses the activation hears of it first, so the new one stays active.
    // The window list marks the active window, and a closed one leaves it.
    QObject::connect(&area_, &QMdiArea::subWindowActivated, &area_,
                     [previous = QPointer<TDocForm>()](QMdiSubWindow *sub) mutable {
                         // previous lives in the lambda between signals. As a QPointer it turns
                         // null when its form is destroyed, so a closed window is not told that it
                         // lost the activation.
                         if (previous)
                             previous->WMMDIActivate(false);
                         // The signal carries null when no window is active, and then only the
                         // deactivation is sent.
                         previous = sub ? dynamic_cast<TDocForm *>(sub->widget()) : nullptr;
                         if (previous)
                             previous->WMMDIActivate(true);
                         GetCommandManager().RunState() |= kRunRebuildWindowList;
                         ::RequestUIUpdate();
                         RefreshGoToWindow();
                     });
}

// Null for a document without a form and also for a form that sits in no frame, which is how
// HideDocumentWindow leaves it.
QMdiSubWindow *MainWindowHosts::SubWindowOf(const TDoc &doc) const
{
    TDocForm *form = DocumentFormOf(doc);
    return form ? qobject_cast<QMdiSubWindow *>(form->parentWidget()) : nullptr;
}

// Builds a frame around the form the document already has and places it in the cascade. Returns
// null if there is no form; showing the frame is left to the caller.
QMdiSubWindow *MainWindowHosts::AddSubWindow(TDoc &doc)
{
    TDocForm *form = DocumentFormOf(doc);
    if (form == nullptr)
        return nullptr;
    QMdiSubWindow *sub = area_.addSubWindow(form);
    // The document owns its window; the frame goes when the window has gone.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    // Ties the frame's life to the form's. The frame is the context object, so if it is deleted
    // first, as after HideDocumentWindow, the connection goes with it and the lambda never sees a
    // dead frame.
    QObject::connect(form, &QObject::destroyed, sub, [this, sub] {
        if (sub->isMaximized())
            KeepNextWindowMaximized(area_, *sub);
        // Deferred because the form is still in its own destructor and is a child of this frame.
        sub->deleteLater();
        GetCommandManager().RunState() |= kRunRebuildWindowList;
        ::RequestUIUpdate();
    });
    // One cascade step is a title bar plus a frame width, for example 24 + 4 = 28 pixels.
    const int32_t step = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight) +
                         sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const QSize size = area_.viewport()->size();
    sub->setGeometry(QRect(0, 0, 1, 1)); // replaced below; keeps Qt from placing it itself
    // The new frame is already in the area's list, so a count of 1 means it is the only window.
    const TRect placed = NextCascadePlacement(cascadeOffset_, area_.subWindowList().size() == 1,
                                              {size.width(), size.height()},
                                              {kMinimumWindowSize, kMinimumWindowSize}, step);
    // Finds the frame through the form's parent, so it works only after addSubWindow has set that
    // parent.
    SetDocumentWindowBounds(doc, placed);
    GetCommandManager().RunState() |= kRunRebuildWindowList;
    return sub;
}

// Makes the frame on the first showing, and again if HideDocumentWindow has removed it since.
void MainWindowHosts::ShowDocumentWindow(TDoc &doc, bool maximize)
{
    QMdiSubWindow *sub = SubWindowOf(doc);
    if (sub == nullptr)
        sub = AddSubWindow(doc);
    if (sub == nullptr)
        return;
    // A plain show() would leave a minimized window minimized, so that case is restored
    // explicitly. A window already maximized keeps its state even when maximize is false.
    if (maximize)
        sub->showMaximized();
    else if (sub->isMinimized())
        sub->showNormal();
    else
        sub->show();
    area_.setActiveSubWindow(sub);
    UpdateCaptions();
    RequestUIUpdate();
}

void MainWindowHosts::HideDocumentWindow(TDoc &doc)
{
    QMdiSubWindow *sub = SubWindowOf(doc);
    if (sub == nullptr)
        return;
    // The document keeps its window; only the frame around it goes.
    area_.removeSubWindow(sub->widget());
    // Given the inner form, Qt only empties the frame and does not delete it, so the frame has to
    // be deleted here.
    sub->deleteLater();
    GetCommandManager().RunState() |= kRunRebuildWindowList;
    RequestUIUpdate();
}

TRect MainWindowHosts::DocumentWindowBounds(const TDoc &doc) const
{
    const QMdiSubWindow *sub = SubWindowOf(doc);
    if (sub == nullptr)
        return {};
    // For a maximized or minimized window this is the place it returns to when restored, not the
    // one it fills now.
    return RectFromQt(sub->isMaximized() || sub->isMinimized() ? sub->normalGeometry()
                                                               : sub->geometry());
}

void MainWindowHosts::SetDocumentWindowBounds(TDoc &doc, const TRect &bounds)
{
    if (QMdiSubWindow *sub = SubWindowOf(doc))
        sub->setGeometry(bounds.left, bounds.top, bounds.Width(), bounds.Height());
}

TDocWindowState MainWindowHosts::DocumentWindowState(const TDoc &doc) const
{
    const QMdiSubWindow *sub = SubWindowOf(doc);
    // A document without a window counts as normal.
    return sub != nullptr ? StateOf(*sub) : dwsNormal;
}

void MainWindowHosts::SetDocumentWindowState(TDoc &doc, TDocWindowState state)
{
    if (QMdiSubWindow *sub = SubWindowOf(doc))
        ShowInState(*sub, state);
}

TPoint MainWindowHosts::DocumentAreaSize() const
{
    const QSize size = area_.viewport()->size();
    // Four pixels less than the viewport each way: 1000 by 700 gives 996 by 696.
    return {size.width() - 4, size.height() - 4};
}

void MainWindowHosts::ActivateDocumentWindow(TDoc &doc)
{
    if (QMdiSubWindow *sub = SubWindowOf(doc))
        ActivateDocumentSubWindow(area_, *sub, doc, [](int32_t event) { FireProgramEvent(event); });
}

void MainWindowHosts::UpdateCaptions()
{
    for (QMdiSubWindow *sub : area_.subWindowList()) {
        auto *form = dynamic_cast<TDocForm *>(sub->widget());
        // Frames that hold something other than a document form, and forms without a document,
        // keep their title.
        if (form != nullptr && form->Doc() != nullptr)
            form->setWindowTitle(QString::fromStdU16String(DocumentCaption(*form->Doc())));
    }
    GetCommandManager().RunState() |= kRunRebuildWindowList;
    // The document bar's buttons show the file names too: a document saved under another
    // name would keep its old one there.
    MainPendingFlags().DocBarRefreshPending = true;
    ::RequestUIUpdate();
}

void MainWindowHosts::DocumentBarChanged(const TDoc *removed)
{
    // A closed document's button goes at once: it must not act on a freed document.
    if (TDocBar *bar = MainDocBar(); bar != nullptr && removed != nullptr)
        bar->DocumentRemoved(removed);
    // The rest of the bar is rebuilt with the next UI update. With removed null this is all that
    // happens to it.
    MainPendingFlags().DocBarRefreshPending = true;
    RequestUIUpdate();
}

// The leading :: picks the free function of the same name; without it the method would call itself
// endlessly. The same holds for the other methods here that forward to a namesake.
void MainWindowHosts::RequestUIUpdate()
{
    ::RequestUIUpdate();
}

void MainWindowHosts::UpdateUINow()
{
    ::UpdateUINow();
}

void MainWindowHosts::ForgetTextConversionAnswer()
{
    ForgetTextEncodingChoice();
}

WideString MainWindowHosts::ShortenPathForStatusBar(const WideString &path) const
{
    return ::ShortenPathForStatusBar(path);
}

// The free function takes the maximum first and the caption second, the reverse of this method.
void MainWindowHosts::BeginProgress(const WideString &caption, int32_t maximum)
{
    ::BeginProgress(maximum, caption);
}

void MainWindowHosts::SetProgressPosition(int32_t position)
{
    ::SetProgressPosition(position);
}

void MainWindowHosts::EndProgress(bool fill)
{
    ::EndProgress(fill);
}

void MainWindowHosts::ResetStatusMessage()
{
    if (statusBar_)
        statusBar_->clearMessage();
}

void MainWindowHosts::NoDocumentsLeft()
{
    // The next document's window starts the cascade afresh, not where the closed ones left off.
    cascadeOffset_ = {};
    RequestUIUpdate();
}

bool MainWindowHosts::IsApplicationTerminating() const
{
    return ProgramRunFlags().Terminating;
}

uint32_t MainWindowHosts::ViewControls(const TDoc &doc) const
{
    // Print preview has view options of its own, so the answer depends on the document's mode.
    return PackedValue(GetOptionsHolder().GetViewOptionsFor(doc.PrintPreview()).Ctrls);
}

uint32_t MainWindowHosts::FullScreenGui() const
{
    return static_cast<uint32_t>(GetOptionsHolder().View.FS_GUI);
}

uint32_t MainWindowHosts::SpotlightOptions() const
{
    return static_cast<uint32_t>(GetOptionsHolder().View.Spotlight);
}

bool MainWindowHosts::IsCustomizingToolbars() const
{
    return GetCommandManager().CustomizingToolbars();
}

// Gives the same answer as IsApplicationTerminating, as both read the one flag.
bool MainWindowHosts::IsTearingDownWindows() const
{
    return ProgramRunFlags().Terminating;
}

TSaveAnswer MainWindowHosts::AskYesNoCancel(const WideString &text)
{
    // Any result other than Yes or No becomes Cancel, so an unclear answer never leads to saving
    // or discarding.
    switch (ShowMessageBox(platform::WideToUtf8(text), mtConfirmation, mbSetYesNoCancel)) {
    case mrYes:
        return TSaveAnswer::Yes;
    case mrNo:
        return TSaveAnswer::No;
    default:
        return TSaveAnswer::Cancel;
    }
}

void MainWindowHosts::Tell(const AnsiString &text, uint8_t kind)
{
    ShowMessageBox(text, kind, mbSetOK);
}

bool MainWindowHosts::AskToRetry(const AnsiString &text)
{
    return AskRetryInBox(text);
}

bool MainWindowHosts::AskYesNo(const AnsiString &text)
{
    return ::AskYesNo(text);
}

int32_t MainWindowHosts::AskOnce(const AnsiString &question, int32_t entry)
{
    return ShowMessageBoxOnce(question, mtConfirmation, entry);
}

bool MainWindowHosts::SaveDocument(TDoc &doc)
{
    return FileSave(doc) == kFileSaved;
}

void MainWindowHosts::DocumentWindowClosed(TDoc &doc)
{
    // Passes false where the session's destructor passes true.
    if (dispatcher_ != nullptr)
        dispatcher_->CloseDocument(doc, false);
}

void MainWindowHosts::ShowStatusMessage(const WideString &text)
{
    if (statusBar_)
        statusBar_->showMessage(QString::fromStdU16String(text));
}

void MainWindowHosts::SetActiveDocument(TDoc *doc)
{
    if (dispatcher_ != nullptr)
        dispatcher_->SetActiveDocument(doc);
}

// Refills fileSettings_ from the options on each call and returns a reference to it. A caller that
// keeps the reference sees the values change with the next call, so one that needs a steady
// picture must copy them.
const FileCommandSettings &MainWindowHosts::Settings() const
{
    const TGeneralOptions &general = GetOptionsHolder().General;
    // Tests the single bit: with FlagsDOn at 0x8001 the result is 0x8000, which is not zero, so
    // the option is on.
    fileSettings_.SaveAsOffersOwnFolder = (general.FlagsDOn & kSaveAsOffersOwnFolder) != 0;
    // This one is read from FlagsDOff, a different word from the line above.
    fileSettings_.AlwaysAskTextEncoding = (general.FlagsDOff & kAlwaysShowFileConversion) != 0;
    fileSettings_.FixedTextEncoding = GetOptionsHolder().LoadSave.TxtEncoding;
    fileSettings_.DocumentsFolder = ProgramLastUsedFolder(kDocumentsFolderKind);
    fileSettings_.LastSaveFolder = lastSaveFolder_;
    fileSettings_.ReuseEncryptionPassword = PasswordReuseFlag(kReuseOpeningPassword);
    fileSettings_.Backup = BackupSettingsOf(GetOptionsHolder().LoadSave);
    return fileSettings_;
}

bool MainWindowHosts::ShowSaveDialog(TSaveDialogRequest &request)
{
    DocumentFileDialogs &dialogs = GetDocumentFileDialogs();
    if (!dialogs.ShowsMoveFileBox())
        request.MoveFile = false; // a box the user cannot see is not ticked
    if (!dialogs.ChooseSaveName(request))
        return false;
    // Remembered only for an accepted dialog; Settings hands it out as LastSaveFolder. Cancelling
    // keeps the earlier folder.
    lastSaveFolder_ = ExtractFilePath(request.FileName);
    return true;
}

bool MainWindowHosts::AskPasswordForSaving(TDoc &doc)
{
    return AskDocumentPasswordForSaving(doc);
}

// The file name is left unnamed because the password box is called without it.
bool MainWindowHosts::AskPasswordForOpening(const WideString &, AnsiString &password)
{
    return ::AskPasswordForOpening(password);
}

bool MainWindowHosts::ShowTextConversionDialog(TDoc &, TTextConversionRequest &request)
{
    TextConversionModel model =
        TextConversionModel::ForSaving(request.Sample, request.Encoding, request.LineEnds);
    // A cancelled dialog returns before the request is written, so its encoding and line ends stay
    // as they came.
    if (!::ShowTextConversionDialog(model, PreviewFaceOf(DefaultCharAttrs()[caFont])))
        return false;
    request.Encoding = model.Encoding();
    request.LineEnds = model.LineEnd();
    return true;
}

// The edited properties reach the document as one undoable change.
bool MainWindowHosts::ShowDocPropertiesDialog(TDoc &doc)
{
    // The dialog edits a copy, and the document changes only through Perform below.
    TDocProps props = doc.Properties;
    if (!GetDocumentFileDialogs().EditDocumentProperties(props))
        return false;
    // Properties left as they were change nothing (and leave no undo step).
    const TDocProps &was = doc.Properties;
    // Only these eight fields are compared. A further editable field would have to be added here
    // as well, or a change to that field alone would be dropped.
    if (props.Title != was.Title || props.Subject != was.Subject || props.Author != was.Author ||
        props.Manager != was.Manager || props.Company != was.Company ||
        props.Category != was.Category || props.Keywords != was.Keywords ||
        props.Description != was.Description)
        Perform(doc, TChangeDocumentPropertiesRequest{props});
    // True means that the dialog was accepted, even if nothing was changed in it.
    return true;
}

bool MainWindowHosts::ShowTextConversionDialogForOpening(TTextOpeningRequest &request)
{
    // Opening settles only the encoding; no line ends are passed in or handed back. The preview
    // font comes from the request, whereas saving uses the default character attributes.
    TextConversionModel model = TextConversionModel::ForOpening(request.Sample, request.Encoding);
    if (!::ShowTextConversionDialog(model, PreviewFaceOf(request.PreviewFont)))
        return false;
    request.Encoding = model.Encoding();
    return true;
}

bool MainWindowHosts::StatusBarShown() const
{
    // Asks isHidden and not isVisible, because a child of a window that is not on screen itself is
    // never visible. The bar thus counts as shown unless it was hidden explicitly.
    return statusBar_ && !statusBar_->isHidden();
}

void MainWindowHosts::ShowStatusBar(bool shown)
{
    if (statusBar_)
        statusBar_->setVisible(shown);
}

void MainWindowHosts::CascadeDocumentWindows()
{
    area_.cascadeSubWindows();
}

void MainWindowHosts::TileDocumentWindows(bool sideBySide)
{
    // Hidden and minimized frames take no share of the area. Creation order keeps the tiles in the
    // same sequence whichever window is active.
    std::vector<QMdiSubWindow *> windows;
    for (QMdiSubWindow *sub : area_.subWindowList(QMdiArea::CreationOrder))
        if (!sub->isHidden() && !sub->isMinimized())
            windows.push_back(sub);
    const QSize size = area_.viewport()->size();
    const std::vector<TRect> bounds = TiledWindowBounds(static_cast<int32_t>(windows.size()),
                                                        {size.width(), size.height()}, sideBySide);
    for (size_t i = 0; i < windows.size(); ++i) {
        // Restored first, so that the tile is set on a normal window and not on a maximized one.
        windows[i]->showNormal();
        windows[i]->setGeometry(RectToQt(bounds[i]));
    }
}

// Creation order does not change with the activation, so indexes into the result keep their
// meaning while RunMinimizeAll changes window states.
std::vector<QMdiSubWindow *> MainWindowHosts::DocumentSubWindows() const
{
    std::vector<QMdiSubWindow *> windows;
    for (QMdiSubWindow *sub : area_.subWindowList(QMdiArea::CreationOrder))
        if (dynamic_cast<TDocForm *>(sub->widget()) != nullptr)
            windows.push_back(sub);
    return windows;
}

void MainWindowHosts::MinimizeAllDocumentWindows()
{
    RunMinimizeAll(false);
}

void MainWindowHosts::UndoMinimizeAll()
{
    RunMinimizeAll(true);
}

// Both directions share this path: read the marks, let the model collect the indexes of the
// windows to change, store the marks, then change the windows. The indexes in collected apply to
// windows and view alike.
void MainWindowHosts::RunMinimizeAll(bool undo)
{
    const std::vector<QMdiSubWindow *> windows = DocumentSubWindows();
    std::vector<TMinimizeAllWindow> view = MinimizeAllView(windows);
    std::vector<size_t> collected =
        undo ? UnmarkWindowsToRestore(view) : MarkWindowsToMinimize(view);
    // Stored before any window changes state, and also when nothing was collected.
    StoreMarks(windows, view);
    if (collected.empty())
        return;
    if (undo) {
        std::reverse(collected.begin(), collected.end());
    } else {
        // The active window goes first: minimised later it would hand the activation to a
        // window already minimised, which the document area then restores.
        std::stable_partition(collected.begin(), collected.end(),
                              [&](size_t i) { return windows[i] == area_.activeSubWindow(); });
    }
    // With windows 0, 1 and 2 collected and 1 active, minimizing goes 1, 0, 2, since the stable
    // partition keeps the others in order. Undo simply runs backwards: 2, 1, 0.
    for (size_t i : collected)
        ShowInState(*windows[i], undo ? view[i].saved : dwsMinimized);
    ::UpdateUINow();
}

// The test is a plain function pointer, so only lambdas without captures can be passed.
bool MainWindowHosts::AnyDocumentSubWindow(bool (*test)(const QMdiSubWindow &)) const
{
    for (const QMdiSubWindow *sub : DocumentSubWindows())
        if (test(*sub))
            return true;
    return false;
}

bool MainWindowHosts::SomeWindowNotMinimized() const
{
    return AnyDocumentSubWindow([](const QMdiSubWindow &sub) { return !sub.isMinimized(); });
}

bool MainWindowHosts::WindowsMinimizedByCommand() const
{
    // Goes by the stored mark and not by the present state, so a marked window counts even if it
    // has been restored by hand.
    return AnyDocumentSubWindow(
        [](const QMdiSubWindow &sub) { return sub.property(kMinimizeAllMark).toBool(); });
}

int MainWindowHosts::ActiveWindowState() const
{
    const QMdiSubWindow *sub = area_.activeSubWindow();
    // -1 tells the caller that no window is active.
    return sub != nullptr ? int(StateOf(*sub)) : -1;
}

void MainWindowHosts::SetActiveWindowState(TDocWindowState state)
{
    if (QMdiSubWindow *sub = area_.activeSubWindow())
        ShowInState(*sub, state);
}

void MainWindowHosts::ToggleFullScreen()
{
    // Flipped first, so everything below reads the new state. Entering records the places,
    // switches the frame and then maximizes; leaving switches the frame and then puts the places
    // back.
    fullScreen_ = !fullScreen_;
    SideBySideView *sideBySide = dispatcher_ != nullptr ? &dispatcher_->SideBySide() : nullptr;
    if (fullScreen_) {
        // Side by side ends for the time and comes back on leaving.
        sideBySidePair_ = {};
        if (sideBySide != nullptr && sideBySide->IsOn()) {
            // Kept as serial numbers and not as pointers, because either document may close during
            // full screen. They are read before the call below ends the view.
            sideBySidePair_ = {sideBySide->First()->SerialNumber(),
                               sideBySide->Second()->SerialNumber()};
            SetSideBySideView(nullptr, nullptr);
        }
        fullScreenPlaces_.clear();
        for (QMdiSubWindow *sub : DocumentSubWindows())
            fullScreenPlaces_.push_back(
                {sub,
                 sub->isMaximized() || sub->isMinimized() ? sub->normalGeometry() : sub->geometry(),
                 StateOf(*sub)});
    }
    // The callback may be unset. It runs after the places are recorded, so they hold the geometry
    // from before the switch.
    if (fullScreenFrame_)
        fullScreenFrame_(fullScreen_);
    // Taken before the windows are restored, since showing them can move the activation; it is
    // given back after the loop.
    QMdiSubWindow *active = area_.activeSubWindow();
    if (fullScreen_) {
        if (active != nullptr)
            active->showMaximized();
    } else {
        // Normal first, so that the geometry set is the window's own and not its maximised
        // one; then the state it had.
        for (const WindowPlace &place : fullScreenPlaces_) {
            // A window closed during full screen has no place to return to.
            if (place.window.isNull())
                continue;
            place.window->showNormal();
            place.window->setGeometry(place.normal);
            if (place.state != dwsNormal)
                ShowInState(*place.window, place.state);
        }
        // Windows opened during full screen have no entry here, so they keep the state they are
        // in.
        fullScreenPlaces_.clear();
        if (active != nullptr)
            area_.setActiveSubWindow(active);
        // The frame takes its old size back through the event loop; the pair is laid out
        // in the area that size gives.
        QTimer::singleShot(0, &area_, [pair = sideBySidePair_] {
            // The pair was captured by value, since the member is cleared before the timer fires.
            // Both documents are looked up again, and if one has closed the view stays off.
            TDoc *first = FindOpenDocumentBySerial(pair.first);
            TDoc *second = FindOpenDocumentBySerial(pair.second);
            if (first != nullptr && second != nullptr)
                SetSideBySideView(first, second);
        });
        sideBySidePair_ = {};
    }
    RefreshAllDocumentWindows();
    ::UpdateUINow();
}

// This method and the two below change the options holder and request no UI update themselves.
void MainWindowHosts::AddToRecentLists(const WideString &fileName)
{
    GetOptionsHolder().AddRecentDocument(fileName);
}

void MainWindowHosts::AddRecentFile(const WideString &fileName)
{
    GetOptionsHolder().AddRecentFile(fileName);
}

void MainWindowHosts::RemoveRecentFile(const WideString &fileName)
{
    GetOptionsHolder().RemoveRecentFile(fileName);
}
