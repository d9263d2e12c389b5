/*
 * Builds the main window and ties it to the program through hooks, slots and timers. The
 * constructor lays out bars and boards and installs LowerLayerRoles where lower layers look for
 * it; the destructor takes it out again. Clipboard and activation changes set flags and request an
 * update, and UpdateUI then refreshes menus, boards, bars and caption in one pass. Errors arrive
 * in AppException, which for a failed guarded edit offers a copy of the document and closes it.
 */
#include "app/shell/TMainForm.h"

#include "app/core/ActivityClock.h"
#include "app/core/GuardedRun.h"
#include "app/core/HookCall.h"
#include "app/core/MainPendingFlags.h"
#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "app/shell/ApplicationIdleHook.h"
#include "app/shell/boards/ProgramControlBoards.h"
#include "app/shell/docbar/DocBarPlacement.h"
#include "app/shell/docbar/TDocBar.h"
#include "app/shell/statusbar/ProgramStatusBar.h"
#include "app/shell/toolbars/BandAutoHide.h"
#include "app/shell/toolbars/MainToolbarBand.h"
#include "app/shell/toolbars/TCommandBarBand.h"
#include "app/shell/toolbars/TToolbarManager.h"
#include "app/shell/toolbars/ToolbarDropDowns.h"
#include "app/shell/toolbars/ToolbarTileMenus.h"
#include "document/TDoc.h"
#include "document/view/DocumentWindow.h"
#include "embedded/UITextIds.h"
#include "forms/MenuBuilder.h"
#include "forms/THyperBox.h"
#include "foundation/FolderPaths.h"
#include "foundation/MenuDescription.h"
#include "foundation/MessageBox.h"
#include "foundation/ProgramFlags.h"
#include "foundation/ProgramFolders.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/QtGeometry.h"
#include "platform/Unicode.h"
#include "platform/WindowMessage.h"
#include "services/cliplibrary/ClipLibraryRoot.h"
#include "services/dispatcher/TDocDispatcher.h"
#include "sideboard/find/FindSeries.h"

#include <QBoxLayout>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSessionManager>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTimerEvent>

#include <algorithm>

namespace {

constexpr int kClientWidth = 592;
constexpr int kClientHeight = 434;

// Set by the constructor and cleared by the destructor, so GetMainForm gives null before and after
// the window's life.
TMainForm *mainForm = nullptr;

// Sets a flag for the lifetime of the object.
class FlagScope
{
public:
    // The destructor sets the flag to false, not to its former value, so two scopes must not
    // overlap on one flag; UpdateUI tests the flag before it makes one.
    explicit FlagScope(bool &flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;

private:
    bool &flag_;
};

// The active document is the command target for the lifetime of the object.
class CommandTargetScope
{
public:
    // Push and pop are tied to the scope, so the stack of targets stays balanced even when an
    // exception leaves it. The document may be null when none is active.
    explicit CommandTargetScope(TDoc *doc) { GetCommandManager().PushCommandTargetDoc(doc); }
    ~CommandTargetScope() { GetCommandManager().PopCommandTargetDoc(); }
    CommandTargetScope(const CommandTargetScope &) = delete;
    CommandTargetScope &operator=(const CommandTargetScope &) = delete;
};

WideString DocumentFileName(const TDoc &doc)
{
    return ExtractFileName(doc.GetFilePath());
}

} // namespace

// One object answers four interfaces for the form, so that lower layers need not know TMainForm.
// It keeps a reference to the form, which owns it, and as a nested class it can read the form's
// private hooks.
class TMainForm::LowerLayerRoles : public UIUpdateRunner,
                                   public DropDownSourceProvider,
                                   public HyperBoxHintPreparation,
                                   public InstanceWindow
{
public:
    explicit LowerLayerRoles(TMainForm &form) : form_(form) {}

    bool Busy() override
    {
        return ProgramRunFlags().Terminating || ProgramRunFlags().ErrorRecovery;
    }
    bool IsMinimized() override { return form_.isMinimized(); }
    void BringToFront() override
    {
        form_.showNormal();
        form_.raise();
        form_.activateWindow();
    }
    void Minimize() override { form_.showMinimized(); }

    void UpdateUI() override { form_.UpdateUI(); }
    // A pending update is carried out first, so the hint meets commands that are up to date.
    void BeforeHint() override { FlushUIUpdate(); }
    TDropDownSources Sources() override
    {
        const TMainFormHooks &hooks = form_.hooks_;
        TDropDownSources sources;
        sources.recent = hooks.dynamicMenus;
        sources.quickTablesFolder = ClipLibraryRoot() + u"Tables";
        sources.insertedFiles = GetOptionsHolder().InsertDocs.Items();
        sources.insertedPictures = GetOptionsHolder().InsertPics.Items();
        sources.clipboardHistory = CallHook(hooks.clipboardHistory);
        sources.pasteHistoryItem = hooks.pasteClipboardHistoryItem;
        sources.insertClip = hooks.insertClip;
        sources.insertFile = InsertRecentFile;
        sources.quickTablePreview = QuickTablePreview;
        return sources;
    }

private:
    TMainForm &form_;
};

TMainForm *GetMainForm()
{
    return mainForm;
}

// The initialisers depend on each other: hooks_ is filled first and then read in place of the
// moved-from parameter, roles_ must exist before instanceHandler_ takes its pointer, and
// instanceHandler_ before idle_ takes its queue. Members are initialised in the order the class
// declares them, so the declarations must keep this order.
TMainForm::TMainForm(TMainFormHooks hooks, QWidget *owner)
    : TCommandForm(owner), hooks_(std::move(hooks)),
      roles_(std::make_unique<LowerLayerRoles>(*this)), mdiArea_(new QMdiArea(this)),
      instanceHandler_(roles_.get(), hooks_.printMode, hooks_.factorySettings),
      timers_(timerDocuments_, hooks_.timers), idle_(hooks_.idle, instanceHandler_.QueuedFiles()),
      idleHook_(new ApplicationIdleHook([this] { AppIdle(); }, this))
{
    // Set first, so that code called during construction can already find the form through
    // GetMainForm, although its bars do not exist yet.
    mainForm = this;
    setObjectName(QStringLiteral("MainForm"));
    resize(kClientWidth, kClientHeight);
    setMinimumSize(kMinMainWindowSize.x, kMinMainWindowSize.y);
    // The document bar comes before the boards, because the board frame is built around its
    // document area.
    docBar_ = std::make_unique<DocBarPlacement>(*this, *mdiArea_);
    boards_ = std::make_unique<ControlBoardFrame>(
        *this, docBar_->DocumentArea(),
        ProgramBoardHooks(*this, [this] { return ActiveDocument(); }));
    bandHost_ = new QWidget(this);
    bandHost_->setObjectName(QStringLiteral("BandHost"));
    bandLayout_ = new QBoxLayout(QBoxLayout::TopToBottom, bandHost_);
    bandLayout_->setContentsMargins(0, 0, 0, 0);
    bandLayout_->setSpacing(0);
    band_ = new TCommandBarBand(bandHost_);
    band_->hide();
    SetMainCommandBand(band_);
    band_->ContextMenu = [this](QPoint at) { GetCommandPopupMenu("TBAR").popup(at); };
    bandLayout_->addWidget(band_);
    // The stretch factor of 1 gives the boards the room the band leaves.
    bandLayout_->addWidget(&boards_->Splitter(), 1);
    setCentralWidget(&docBar_->Wrap(*bandHost_, *bandLayout_));
    docBar_->Bar().ContextMenu = [this](QPoint at) { GetCommandPopupMenu("DOCBAR").popup(at); };
    DropDownSourcesSlot().Install(roles_.get());
    // The frame's own keys for its document windows, ahead of theirs: Ctrl+F6 moves to
    // the next window in the window list, Ctrl+Shift+F6 to the one before.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F6), this), &QShortcut::activated,
            mdiArea_, &QMdiArea::activateNextSubWindow);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F6), this),
            &QShortcut::activated, mdiArea_, &QMdiArea::activatePreviousSubWindow);
    setStatusBar(new TStatusBar(ProgramStatusBarHooks(hooks_.statusBarDialogs), this));
    // Installed after the band, boards, document bar and status bar, as an update run through this
    // slot touches them all.
    UIUpdateRunnerSlot().Install(roles_.get());
    HyperBoxHintPreparationSlot().Install(roles_.get());
    SetApplicationExceptionHandler([this](const std::exception &error) { AppException(error); });
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            &TMainForm::ClipboardChanged);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    ApplicationActivated();
            });
    // When the desktop session ends, the documents are closed as on a normal exit; a busy program
    // or a document that stays open cancels the shutdown.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &session) {
        if (!FormCloseQuery() || !CloseAllDocuments())
            session.cancel();
    });
    UpdateCaption();
    StartTimers();
}

void TMainForm::SetFullScreen(bool on)
{
    // The "FS_GUI" bits of the elements that stay in full screen.
    constexpr uint32_t kKeepMenu = 0x1;
    constexpr uint32_t kKeepStatusBar = 0x40;
    const auto keep = static_cast<uint32_t>(GetOptionsHolder().View.FS_GUI);
    if (on) {
        // Frame and status bar are noted before anything is hidden, since the way back depends on
        // both.
        frameBeforeFullScreen_ = saveGeometry();
        // isHidden tells whether the bar itself was hidden; isVisible would also be false whenever
        // the main window is not on the screen.
        statusBarBeforeFullScreen_ = !statusBar()->isHidden();
        menuBar()->setVisible((keep & kKeepMenu) != 0);
        // FS_GUI of 0x40 hides the menu and keeps the status bar, but a bar the user had already
        // hidden does not appear.
        statusBar()->setVisible(statusBarBeforeFullScreen_ && (keep & kKeepStatusBar) != 0);
        showFullScreen();
        // Without a window manager to do it the window fills its screen itself.
        if (QScreen *where = screen())
            setGeometry(where->geometry());
    } else {
        menuBar()->show();
        statusBar()->setVisible(statusBarBeforeFullScreen_);
        // Full screen is left first; restoreGeometry then brings back the saved frame, including a
        // maximised state.
        showNormal();
        restoreGeometry(frameBeforeFullScreen_);
    }
    activateWindow();
}

TMainForm::~TMainForm()
{
    // The slots hold plain pointers to roles_ and the handler captures this, so they are emptied
    // before the members are destroyed.
    SetMainCommandBand(nullptr);
    DropDownSourcesSlot().Install(nullptr);
    UIUpdateRunnerSlot().Install(nullptr);
    HyperBoxHintPreparationSlot().Install(nullptr);
    SetApplicationExceptionHandler({});
    if (mainForm == this)
        mainForm = nullptr;
}

void TMainForm::StartTimers()
{
    // Qt chooses the ids that startTimer returns, so timerIds_ maps each one to the program's own
    // id for timerEvent.
    for (const TMainTimer &timer : kMainTimers)
        timerIds_[startTimer(timer.periodMs)] = timer.id;
    timerIds_[startTimer(kSpellAnimationMs)] = tmSpellAnimation;
}

void TMainForm::BuildMenus()
{
    for (const TMenuItemData &top : LoadMenuItems("MAIN")) {
        QMenu *menu = menuBar()->addMenu(QString::fromStdString(top.caption));
        menu->menuAction()->setData(top.commandId);
        BuildMenuFromItems(*menu, top.items);
    }
    BindMenuToCommands(menuBar());
}

QMenu &TMainForm::GetCommandPopupMenu(const std::string &name)
{
    // A name seen for the first time gets a null entry, which is filled through this reference;
    // later calls return the same menu. The form is its parent and deletes it.
    QMenu *&menu = popupMenus_[name];
    if (menu == nullptr) {
        menu = new QMenu(this);
        LoadLocalizedMenu(*menu, name);
        // The items are refreshed whenever the menu opens, as UpdateUI covers just the menu bar.
        connect(menu, &QMenu::aboutToShow, menu,
                [menu] { RunGuarded([menu] { UpdateCommandMenu(*menu, false); }); });
        BindMenuToCommands(menu);
    }
    return *menu;
}

QMdiSubWindow *TMainForm::AddDocumentWindow(QWidget *window)
{
    QMdiSubWindow *child = mdiArea_->addSubWindow(window);
    // The flag marks the window list as stale; UpdateUI passes the run state to
    // RefreshDynamicMenus.
    GetCommandManager().RunState() |= kRunRebuildWindowList;
    RequestUIUpdate();
    return child;
}

QWidget *TMainForm::ActiveDocumentWindow() const
{
    QMdiSubWindow *child = mdiArea_->activeSubWindow();
    return child ? child->widget() : nullptr;
}

std::vector<TDoc *> TMainForm::OpenDocuments() const
{
    return CallHook(hooks_.openDocuments);
}

TDoc *TMainForm::ActiveDocument() const
{
    return CallHook(hooks_.activeDocument);
}

TMainWindowPlacement TMainForm::Placement() const
{
    TMainWindowPlacement placement;
    // normalGeometry gives the normal rectangle even while the window is maximised or minimised,
    // which is what the settings keep.
    placement.bounds = RectFromQt(normalGeometry());
    // Minimised is tested first, because Qt can report a window as minimised and maximised at
    // once.
    placement.state = isMinimized() ? mwsMinimized : isMaximized() ? mwsMaximized : mwsNormal;
    return placement;
}

void TMainForm::ShowPlaced(const TMainWindowPlacement &placement)
{
    const TRect &bounds = placement.bounds;
    // The rectangle is set before maximising, so that leaving the maximised state returns to it. A
    // minimised placement opens as normal.
    setGeometry(bounds.left, bounds.top, bounds.Width(), bounds.Height());
    if (placement.state == mwsMaximized)
        showMaximized();
    else
        showNormal();
}

void TMainForm::UpdateCaption()
{
    const AnsiString title = GetUIText(kTextQuillmarWordProcessor);
    const WideString project = GetOpenProjectPath();
    if (project.empty()) {
        setWindowTitle(QString::fromUtf8(title));
        return;
    }
    const WideString name = ExtractFileName(project);
    const WideString base = name.substr(0, name.size() - FileExtension(name).size());
    setWindowTitle(
        QString::fromUtf8(FormatUIText(kTextProject, {title, platform::WideToUtf8(base)})));
}

void TMainForm::UpdateUI()
{
    TMainPendingFlags &pending = MainPendingFlags();
    const TProgramRunFlags &run = ProgramRunFlags();
    // Returning here leaves UIUpdatePending untouched, so a refused update can still be made
    // later. updatingUI_ stops an update from starting inside another.
    if (updatingUI_ || run.Terminating || run.ErrorRecovery || pending.UIUpdateSuspended)
        return;
    FlagScope running(updatingUI_);
    // Lowered before the work, so that a request made during the refresh is not wiped out at its
    // end.
    pending.UIUpdatePending = false;
    // Command states are read from the target document, as SpotlightCommandState does, so the
    // target must be in place before the menus are updated.
    CommandTargetScope target(ActiveDocument());
    // The changing menus are rebuilt first, so that their new items take part in the state update
    // that follows.
    RefreshDynamicMenus(*menuBar(), GetCommandManager().RunState(), hooks_.dynamicMenus);
    UpdateCommandMenu(*menuBar(), true);
    UpdateCaption();
    if (TDoc *doc = ActiveDocument(); doc != nullptr && doc->Window() != nullptr)
        doc->Window()->RefreshRulers(); // the caret may have moved to other indents or a page
    boards_->UpdateControlBoards(ControlBoardsWanted(ProgramBoardShowFacts(ActiveDocument())));
    UpdateBand();
    docBar_->Update(ActiveDocument());
    // The cast holds because the constructor installed a TStatusBar.
    UpdateStatusBarPanels(*static_cast<TStatusBar *>(statusBar()));
}

void TMainForm::UpdateBand()
{
    if (!ToolbarManagerExists())
        return;
    if (GetToolbarDisplayMode() == 0) {
        band_->CloseCommandBarPopups();
        band_->hide();
        return;
    }
    const TBandPosition position = GetToolBandPosition();
    // The band is the layout's first item, so the direction alone places it: top, left, or right
    // for the remaining position.
    bandLayout_->setDirection(position == bpTop    ? QBoxLayout::TopToBottom
                              : position == bpLeft ? QBoxLayout::LeftToRight
                                                   : QBoxLayout::RightToLeft);
    UpdateToolbarControls(*band_, ActiveDocument());
    // setFixedHeight and setFixedWidth set both limits, so the old ones are lifted first;
    // otherwise a band moved from the top to the left would keep its former height.
    band_->setMinimumSize(0, 0);
    band_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (position == bpTop)
        band_->setFixedHeight(band_->Thickness());
    else
        band_->setFixedWidth(band_->Thickness());
    // When auto-hide has dealt with the band, the plain show below must not undo it.
    if (ApplyBandAutoHide(*band_, *bandLayout_, *bandHost_))
        return;
    band_->show();
}

void TMainForm::AppIdle()
{
    RunGuarded([this] {
        idle_.Run();
        if (BandAutoHideOutOfStep(*band_, *bandHost_))
            UpdateUI();
        if (!ProgramRunFlags().StartupPending && !ProgramRunFlags().ErrorRecovery)
            StatusBarIdleStep();
    });
}

void TMainForm::timerEvent(QTimerEvent *event)
{
    auto found = timerIds_.find(event->timerId());
    // Ids not started in StartTimers are left to the base class.
    if (found == timerIds_.end()) {
        TCommandForm::timerEvent(event);
        return;
    }
    const TMainTimerId id = found->second;
    RunGuarded([this, id] {
        timers_.OnTimer(id);
        StatusBarTimerWork(id);
    });
}

bool TMainForm::event(QEvent *event)
{
    // The type is checked before the cast, which is valid for this event class alone; other
    // messages go on to the base class.
    if (event->type() == platform::WindowMessageEvent::EventType()) {
        auto *message = static_cast<platform::WindowMessageEvent *>(event);
        if (message->message == WM_AFTERSTART) {
            RunGuarded([this] { WMAfterStart(); });
            return true;
        }
    }
    return TCommandForm::event(event);
}

void TMainForm::PostAfterStart()
{
    // Qt owns a posted event and deletes it after delivery. It is handled from the event loop, so
    // after the caller has returned.
    QCoreApplication::postEvent(this, new platform::WindowMessageEvent(WM_AFTERSTART));
}

void TMainForm::WMAfterStart()
{
    // Until this is cleared the timers drop their ticks and the idle step of the status bar is
    // skipped; it is cleared before the hook, which therefore runs in a started program.
    ProgramRunFlags().StartupPending = false;
    SeriesState().ProgramStarted = true; // the search histories are cut from now on
    update();
    CallHook(hooks_.afterStart);
}

uint32_t TMainForm::AnswerInstanceMessage(uint32_t code, const AnsiString &payload)
{
    return instanceHandler_.Answer(code, payload);
}

void TMainForm::ClipboardChanged()
{
    // While the program ends or recovers, no flag is set and no update is requested.
    const TProgramRunFlags &run = ProgramRunFlags();
    if (run.Terminating || run.ErrorRecovery)
        return;
    GetCommandManager().RunState() |= kRunClipboardChanged;
    MainPendingFlags().ClipboardChanged = true;
    NoteActivity();
    RequestUIUpdate();
}

void TMainForm::ApplicationActivated()
{
    MainPendingFlags().AppActivated = true;
    RequestUIUpdate();
}

bool TMainForm::FormCloseQuery()
{
    // A long count that lets the program run meanwhile still uses the documents.
    return !GetCommandManager().CustomizingToolbars() && !IsProgramBusy();
}

bool TMainForm::CloseAllDocuments()
{
    CallHook(hooks_.closingAll);
    // Closing takes the bank's window away too: whether it was shown is read first.
    const bool bankShown = MenuBindingSourceSlot().Get().Rules().RevoveZeduShown();
    // This list is a copy, so closing documents does not disturb the walk.
    std::vector<TDoc *> docs = OpenDocuments();
    // Goes from the last document to the first and stops at the first that stays open; those
    // already closed stay closed, and the exit hook is not called.
    for (auto it = docs.rbegin(); it != docs.rend(); ++it)
        if (!CallHook(hooks_.closeDocument, **it, true))
            return false;
    CallHook(hooks_.revoveZeduShownAtExit, bankShown);
    return true;
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // Starts as false, so an error inside the guarded call keeps the window open.
    bool canClose = false;
    RunGuarded([this, &canClose] { canClose = FormCloseQuery() && CloseAllDocuments(); });
    if (!canClose) {
        event->ignore();
        return;
    }
    // Set once the documents are closed; from here on timer duties, UI updates and clipboard
    // changes stand down.
    ProgramRunFlags().Terminating = true;
    event->accept();
}

bool TMainForm::SaveEmergencyCopy(TDoc &doc)
{
    // A document never saved has no folder of its own: its copy goes to the documents
    // folder.
    WideString folder = ExtractFilePath(doc.Path());
    WideString name = DocumentFileName(doc);
    if (folder.empty())
        folder = IncludeTrailingBackslash(GetDefaultDocFolder(WideString()));
    if (name.empty())
        name = u"Untitled.rtf";
    const WideString path =
        folder +
        platform::Utf8ToWide(FormatUIText(kTextEmergencySaving, {platform::WideToUtf8(name)}));
    bool saved = false;
    ForceFolders(folder);
    // An exception counts as a failed copy and ends in the same message, so the recovery can go on
    // to close the document.
    try {
        saved = CallHook(hooks_.saveCopyAs, doc, path);
    } catch (...) {
        saved = false;
    }
    if (!saved)
        ShowErrorMessage(FormatUIText(kTextCannotCreateFile, {platform::WideToUtf8(path)}));
    return saved;
}

void TMainForm::CloseAfterError(TDoc &doc)
{
    try {
        CallHook(hooks_.closeDocument, doc, false);
    } catch (...) {
        // The program keeps running whatever the close met.
    }
}

void TMainForm::RecoverFromError(TDoc &doc, const std::exception &error)
{
    // The layout goes first, since minimising and the message boxes may lead to repainting. A
    // failure here is ignored, as the document is closed anyway.
    try {
        CallHook(hooks_.discardLayout, doc);
    } catch (...) {
    }
    const Qt::WindowStates state = windowState();
    // The window stays minimised while the questions are open; the state noted above is put back
    // at the end.
    showMinimized();
    const AnsiString fileName = platform::WideToUtf8(DocumentFileName(doc));
    ShowErrorMessage(FormatUIText(kTextDocumentWillBeClosed, {error.what(), fileName}));
    const bool isRevoveZedu = CallHook(hooks_.isRevoveZedu, doc);
    // Without changes there is nothing to rescue and no question is asked. The document is closed
    // whether or not a copy was made.
    if (doc.Modified() && !isRevoveZedu &&
        AskYesNo(FormatUIText(kTextDocumentWasModifiedQuillmarCouldTry, {fileName})))
        SaveEmergencyCopy(doc);
    CloseAfterError(doc);
    setWindowState(state);
}

void TMainForm::AppException(const std::exception &error)
{
    TProgramRunFlags &run = ProgramRunFlags();
    TDoc *doc = TDoc::DocumentUnderEdit();
    // Recovery is for errors inside a guarded edit with a known document. Other errors, and those
    // raised during a recovery, just show their text, so recoveries do not nest.
    if (TDoc::GuardedEditDepth() < 1 || run.ErrorRecovery || doc == nullptr) {
        ShowErrorMessage(error.what());
        return;
    }
    // While this is set, timer duties and UI updates stand down, so they do not touch the damaged
    // document while the boxes are open.
    run.ErrorRecovery = true;
    // The edit is over: its count goes back to 0 before the document may be freed.
    while (TDoc::GuardedEditDepth() > 0)
        doc->EndGuardedEdit();
    try {
        RecoverFromError(*doc, error);
    } catch (...) {
        // Recovery never throws into the event loop.
    }
    // Reached after a failed recovery too, thanks to the catch above; left set, the flag would
    // keep timers and updates off.
    run.ErrorRecovery = false;
}
