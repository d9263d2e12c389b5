/*
 * Connects the document, file and save code to the Qt main window, through which that code shows
 * document windows, asks questions, reports progress and reads settings. Each document's form sits
 * in a sub-window of the MDI area, and the window methods find it through SubWindowOf, which gives
 * null until AddSubWindow has run. Changes to windows or captions raise the flag that rebuilds the
 * window list and request an interface update. Most other methods forward to a dialog, the options
 * or a free function. The cascade offset and the last save folder are remembered between calls.
 */
#include "app/MainWindowHosts.h"

#include "app/DocumentFileDialogs.h"
#include "app/DocumentFormOf.h"
#include "app/DocumentWindowActivation.h"
#include "app/MainPendingFlags.h"
#include "app/ProgramDocumentHost.h"
#include "app/ProgramStatusBar.h"
#include "app/TCommandManager.h"
#include "app/UIUpdate.h"
#include "app/WindowTiling.h"
#include "dialogs/TGoToForm.h"
#include "document/OperationDispatcher.h"
#include "document/TCharAttrs.h"
#include "docwindow/CascadePlacement.h"
#include "editing/SectionOperations.h"
#include "files/LoadStateFlags.h"
#include "files/SaveCommands.h"
#include "files/SaveStateFlags.h"
#include "files/text/TextEncodingChoice.h"
#include "foundation/FolderPaths.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/ProgramEvents.h"
#include "foundation/TFontManager.h"
#include "foundation/TOptionsHolder.h"
#include "foundation/TextArgs.h"
#include "platform/QtGeometry.h"
#include "platform/Unicode.h"
#include "services/BackupFilesModel.h"
#include "services/FileMessages.h"
#include "services/PasswordReuseFlags.h"
#include "services/TDocDispatcher.h"
#include "services/TEncPswdForOpeningForm.h"
#include "services/TEncPswdForSavingForm.h"
#include "services/TTextConvForm.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QStyle>

namespace {

// The preview shows the text in the document's own font.
WideString PreviewFaceOf(int32_t font)
{
    // An unknown font gives an empty face name instead of failing.
    const TRegFont *entry = FontManager().Font(static_cast<ObjectHandle>(font));
    return entry ? entry->name : WideString();
}

// Used for both the width and the height of a newly placed window.
constexpr int32_t kMinimumWindowSize = 100;
// "General" "FlagsDOn": options on unless switched off; 0x8000 makes Save As offer the
// document's own folder.
constexpr int32_t kSaveAsOffersOwnFolder = 0x8000;

// Numbers of interface texts that take the path as their one argument.
constexpr int32_t kCopyCaptionText = 265;
constexpr int32_t kReadOnlyCaptionText = 269;
constexpr int32_t kRestoredCaptionText = 272;

// The document's path, marked when it is a copy, read-only or restored from a safe copy.
QString DocumentCaption(const TDoc &doc)
{
    const AnsiString path = platform::WideToUtf8(doc.GetFilePath());
    // The first state that applies wins: a read-only document opened from a copy is marked as a
    // copy. With no state set, the caption is the bare path.
    int32_t marked = 0;
    if (doc.StateFlag(sfOpenedFromCopy))
        marked = kCopyCaptionText;
    else if (doc.StateFlag(sfReadOnly))
        marked = kReadOnlyCaptionText;
    else if (doc.StateFlag(sfReopenedSafeCopy))
        marked = kRestoredCaptionText;
    return QString::fromStdString(marked != 0 ? FormatUIText(marked, {path}) : path);
}

} // namespace

MainWindowHosts::MainWindowHosts(QMdiArea &area, QStatusBar &statusBar)
    : area_(area), statusBar_(&statusBar)
{
    // The window that loses the activation hears of it first, so the new one stays active.
    // The window list marks the active window, and a closed one leaves it.
    QObject::connect(&area_, &QMdiArea::subWindowActivated, &area_,
                     [previous = QPointer<TDocForm>()](QMdiSubWindow *sub) mutable {
                         // The captured pointer lives on between signals and turns null by itself
                         // when its form is destroyed, so a closed window is not called. The
                         // signal also comes with a null sub-window when none is active any more.
                         if (previous)
                             previous->WMMDIActivate(false);
                         previous = sub ? dynamic_cast<TDocForm *>(sub->widget()) : nullptr;
                         if (previous)
                             previous->WMMDIActivate(true);
                         GetCommandManager().RunState() |= kRunRebuildWindowList;
                         ::RequestUIUpdate();
                         RefreshGoToWindow();
                     });
}

// The sub-window is found as the parent of the form, so no separate table has to be kept in step.
// The result is null when the document has no form or the form has not been added to the area yet.
QMdiSubWindow *MainWindowHosts::SubWindowOf(const TDoc &doc) const
{
    TDocForm *form = DocumentFormOf(doc);
    return form ? qobject_cast<QMdiSubWindow *>(form->parentWidget()) : nullptr;
}

QMdiSubWindow *MainWindowHosts::AddSubWindow(TDoc &doc)
{
    TDocForm *form = DocumentFormOf(doc);
    if (form == nullptr)
        return nullptr;
    QMdiSubWindow *sub = area_.addSubWindow(form);
    // The document owns its window; the frame goes when the window has gone.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    // The frame is the form's parent and the form is still being destroyed here, so the deletion
    // is left to the event loop. With the frame as the context object, the connection ends if the
    // frame goes first.
    QObject::connect(form, &QObject::destroyed, sub, [sub] {
        sub->deleteLater();
        GetCommandManager().RunState() |= kRunRebuildWindowList;
        ::RequestUIUpdate();
    });
    // Each cascade step clears the title bar and frame of the window before: a 24-pixel title bar
    // and a 4-pixel frame give 28.
    const int32_t step = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight) +
                         sub->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
    const QSize size = area_.viewport()->size();
    sub->setGeometry(QRect(0, 0, 1, 1)); // replaced below; keeps Qt from placing it itself
    // The new window is already in the list, so a size of 1 means it is the only one.
    const TRect placed = NextCascadePlacement(cascadeOffset_, area_.subWindowList().size() == 1,
                                              {size.width(), size.height()},
                                              {kMinimumWindowSize, kMinimumWindowSize}, step);
    // Finds the frame through the form's parent, so it works only after addSubWindow has set that
    // parent.
    SetDocumentWindowBounds(doc, placed);
    GetCommandManager().RunState() |= kRunRebuildWindowList;
    return sub;
}

void MainWindowHosts::ShowDocumentWindow(TDoc &doc, bool maximize)
{
    // A window is created on first showing and reused afterwards. A document without a form is
    // skipped silently.
    QMdiSubWindow *sub = SubWindowOf(doc);
    if (sub == nullptr)
        sub = AddSubWindow(doc);
    if (sub == nullptr)
        return;
    // A minimized window needs showNormal, because show alone would leave it minimized; in the
    // last case a maximized window stays maximized.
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

TRect MainWindowHosts::DocumentWindowBounds(const TDoc &doc) const
{
    const QMdiSubWindow *sub = SubWindowOf(doc);
    if (sub == nullptr)
        return {};
    // For a maximized or minimized window these are the bounds it returns to when restored, not
    // the area it covers now.
    return RectFromQt(sub->isMaximized() || sub->isMinimized() ? sub->normalGeometry()
                                                               : sub->geometry());
}

// The bounds are relative to the document area, not the screen. Without a window the call does
// nothing.
void MainWindowHosts::SetDocumentWindowBounds(TDoc &doc, const TRect &bounds)
{
    if (QMdiSubWindow *sub = SubWindowOf(doc))
        sub->setGeometry(bounds.left, bounds.top, bounds.Width(), bounds.Height());
}

TDocWindowState MainWindowHosts::DocumentWindowState(const TDoc &doc) const
{
    const QMdiSubWindow *sub = SubWindowOf(doc);
    // A document without a window counts as normal.
    if (sub == nullptr)
        return dwsNormal;
    if (sub->isMinimized())
        return dwsMinimized;
    return sub->isMaximized() ? dwsMaximized : dwsNormal;
}

void MainWindowHosts::SetDocumentWindowState(TDoc &doc, TDocWindowState state)
{
    QMdiSubWindow *sub = SubWindowOf(doc);
    if (sub == nullptr)
        return;
    if (state == dwsMinimized)
        sub->showMinimized();
    else if (state == dwsMaximized)
        sub->showMaximized();
    else
        sub->showNormal();
}

TPoint MainWindowHosts::DocumentAreaSize() const
{
    const QSize size = area_.viewport()->size();
    // Four pixels come off each dimension: a viewport of 800 by 600 is reported as 796 by 596.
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
        // Sub-windows that hold something other than a document form, or a form without a
        // document, keep their titles.
        auto *form = dynamic_cast<TDocForm *>(sub->widget());
        if (form != nullptr && form->Doc() != nullptr)
            form->setWindowTitle(DocumentCaption(*form->Doc()));
    }
    GetCommandManager().RunState() |= kRunRebuildWindowList;
    ::RequestUIUpdate();
}

// The document is not looked at; whichever one changed, the whole interface is asked to update.
void MainWindowHosts::DocumentBarChanged(const TDoc *)
{
    RequestUIUpdate();
}

// The leading colons in the body select the free function of the same name. Without them the
// method would call itself without end; the same holds for the like-named forwarders below.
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
    // The next document opened starts the cascade afresh instead of continuing from the last
    // offset.
    cascadeOffset_ = {};
    RequestUIUpdate();
}

bool MainWindowHosts::IsApplicationTerminating() const
{
    return ProgramRunFlags().Terminating;
}

uint32_t MainWindowHosts::ViewControls(const TDoc &doc) const
{
    // Print preview has view options of its own, so the answer depends on the document's current
    // mode.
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

bool MainWindowHosts::IsTearingDownWindows() const
{
    return ProgramRunFlags().Terminating;
}

TSaveAnswer MainWindowHosts::AskYesNoCancel(const WideString &text)
{
    switch (ShowMessageBox(platform::WideToUtf8(text), mtConfirmation, mbSetYesNoCancel)) {
    case mrYes:
        return TSaveAnswer::Yes;
    case mrNo:
        return TSaveAnswer::No;
    // Whatever is neither yes nor no, such as closing the box, counts as cancel.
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
    // Only a completed save gives true; any other result of FileSave reads as not saved.
    return FileSave(doc) == kFileSaved;
}

void MainWindowHosts::DocumentWindowClosed(TDoc &doc)
{
    // Without a dispatcher the closing is ignored; SetActiveDocument follows the same rule.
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

const FileCommandSettings &MainWindowHosts::Settings() const
{
    // Each call refills one shared member and returns a reference to it. A caller that holds the
    // reference sees the values change at the next call, so it should copy what has to stay fixed.
    const TGeneralOptions &general = GetOptionsHolder().General;
    fileSettings_.SaveAsOffersOwnFolder = (general.FlagsDOn & kSaveAsOffersOwnFolder) != 0;
    fileSettings_.AlwaysAskTextEncoding = (general.FlagsDOff & kAlwaysShowFileConversion) != 0;
    fileSettings_.FixedTextEncoding = GetOptionsHolder().LoadSave.TxtEncoding;
    fileSettings_.DocumentsFolder = ProgramLastUsedFolder(kDocumentsFolderKind);
    // This is the folder of the last name confirmed in ShowSaveDialog, empty before the first one.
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
    // Reached only after a confirmed choice, so cancelling leaves the remembered folder as it was.
    lastSaveFolder_ = ExtractFilePath(request.FileName);
    return true;
}

bool MainWindowHosts::AskPasswordForSaving(TDoc &doc)
{
    return AskDocumentPasswordForSaving(doc);
}

// The first argument is ignored, so the prompt does not depend on which file is being opened.
bool MainWindowHosts::AskPasswordForOpening(const WideString &, AnsiString &password)
{
    return ::AskPasswordForOpening(password);
}

bool MainWindowHosts::ShowTextConversionDialog(TDoc &, TTextConversionRequest &request)
{
    // The dialog works on a model of its own. The request takes over the encoding and line ends
    // only after confirmation, so a cancelled dialog leaves it untouched.
    TextConversionModel model =
        TextConversionModel::ForSaving(request.Sample, request.Encoding, request.LineEnds);
    if (!::ShowTextConversionDialog(model, PreviewFaceOf(DefaultCharAttrs()[caFont])))
        return false;
    request.Encoding = model.Encoding();
    request.LineEnds = model.LineEnd();
    return true;
}

// The edited properties reach the document as one undoable change.
bool MainWindowHosts::ShowDocPropertiesDialog(TDoc &doc)
{
    // The dialog edits a copy; the document itself changes only through the operation below.
    TDocProps props = doc.Properties;
    if (!GetDocumentFileDialogs().EditDocumentProperties(props))
        return false;
    // Properties left as they were change nothing (and leave no undo step).
    const TDocProps &was = doc.Properties;
    // A property added to the dialog must be compared here too, or a change to it alone would be
    // dropped.
    if (props.Title != was.Title || props.Subject != was.Subject || props.Author != was.Author ||
        props.Manager != was.Manager || props.Company != was.Company ||
        props.Category != was.Category || props.Keywords != was.Keywords ||
        props.Description != was.Description)
        PerformWithArg(doc, ocChangeDocumentProperties, &props);
    // True means the dialog was confirmed, even when nothing differed.
    return true;
}

bool MainWindowHosts::ShowTextConversionDialogForOpening(TTextOpeningRequest &request)
{
    // Opening settles only the encoding; unlike the saving dialog, no line ends are passed or
    // returned.
    TextConversionModel model = TextConversionModel::ForOpening(request.Sample, request.Encoding);
    if (!::ShowTextConversionDialog(model, PreviewFaceOf(request.PreviewFont)))
        return false;
    request.Encoding = model.Encoding();
    return true;
}

bool MainWindowHosts::StatusBarShown() const
{
    // Asks whether the bar itself is hidden, so a bar inside a main window that is not visible can
    // still count as shown.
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
    // Hidden and minimized windows take no tile: of five windows with one minimized, four share
    // the area. The rectangles are matched to the windows by position, in the order the windows
    // were created.
    std::vector<QMdiSubWindow *> windows;
    for (QMdiSubWindow *sub : area_.subWindowList(QMdiArea::CreationOrder))
        if (!sub->isHidden() && !sub->isMinimized())
            windows.push_back(sub);
    const QSize size = area_.viewport()->size();
    const std::vector<TRect> bounds = TiledWindowBounds(static_cast<int32_t>(windows.size()),
                                                        {size.width(), size.height()}, sideBySide);
    for (size_t i = 0; i < windows.size(); ++i) {
        // A maximized window has to return to normal first, so that the tile becomes its actual
        // size.
        windows[i]->showNormal();
        windows[i]->setGeometry(RectToQt(bounds[i]));
    }
}

void MainWindowHosts::AddToRecentLists(const WideString &fileName)
{
    // Recent documents and recent files are separate calls on the options; this one does not touch
    // the files that AddRecentFile records.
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
