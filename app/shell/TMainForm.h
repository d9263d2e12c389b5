#pragma once
// The program's one frame window: the document windows in its MDI area, the main menu
// bound to commands, the status bar, the timers and the idle work, the answers to second
// starts, and the handling of errors inside guarded document edits.
#include "app/instance/TInstanceMessageHandler.h"
#include "app/shell/IdleWork.h"
#include "app/shell/MainTimers.h"
#include "app/shell/MainWindowPlacement.h"
#include "app/shell/menus/DynamicMenus.h"
#include "app/shell/menus/MenuBinding.h"
#include "app/shell/statusbar/ProgramStatusBar.h"
#include "forms/TCommandForm.h"
#include "platform/StringTypes.h"

#include <QByteArray>
#include <QString>

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ApplicationIdleHook;
class QBoxLayout;
class TCommandBarBand;
class ControlBoardFrame;
class DocBarPlacement;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class TDoc;

// The private message posted once at the end of the start-up: the first-idle work.
constexpr uint32_t WM_AFTERSTART = 0x7FC;

// What the main window asks of the documents and of the rest of the program. An empty
// member answers "none" or "no"; closeDocument then refuses. The timers reach the
// documents through openDocuments and activeDocument.
struct TMainFormHooks
{
    TMainTimerServices timers;
    TIdleWorkServices idle;
    TDynamicMenuServices dynamicMenus;

    std::function<std::vector<TDoc *>()> openDocuments; // in window-list order
    std::function<TDoc *()> activeDocument;
    // Closes a document; askFirst runs its close query (save changes?). False when the
    // document stays open.
    std::function<bool(TDoc &, bool askFirst)> closeDocument;
    // Writes a copy of the document to the path; false when it could not be written.
    std::function<bool(TDoc &, const WideString &path)> saveCopyAs;
    std::function<bool(const TDoc &)> isRevoveZedu;
    // Called as the documents are about to close at exit.
    std::function<void()> closingAll;
    // Told, once every document closed at exit, whether the Revove Zedu's window was shown.
    std::function<void(bool shown)> revoveZeduShownAtExit;
    // Drops the document's layout after an error in it.
    std::function<void(TDoc &)> discardLayout;
    // The clipboard history of the Paste button's drop-down, newest first, and pasting one
    // of its items.
    std::function<std::vector<QString>()> clipboardHistory;
    std::function<void(int index)> pasteClipboardHistoryItem;
    // A clip of the Clip Library (a quick table) inserted at the caret.
    std::function<void(const WideString &path)> insertClip;
    // The end of the start-up, in the first idle pass: the Quick Personalization offer.
    std::function<void()> afterStart;
    // What a click on the status bar opens beyond the commands.
    TStatusBarDialogs statusBarDialogs;
    // The program's print mode and "dls", for the answers to second starts.
    bool printMode = false;
    bool factorySettings = false;
};

class TMainForm : public TCommandForm
{
public:
    explicit TMainForm(TMainFormHooks hooks, QWidget *owner = nullptr);
    ~TMainForm() override;

    // The main menu from the menu "MAIN", bound to the commands, and the status bar's
    // pop-up menu.
    void BuildMenus();
    // A pop-up menu of commands kept by name, made on first use; its items are
    // refreshed just before it shows.
    QMenu &GetCommandPopupMenu(const std::string &name);

    // The document windows live in the MDI area.
    QMdiSubWindow *AddDocumentWindow(QWidget *window);
    QWidget *ActiveDocumentWindow() const;
    QMdiArea &DocumentArea() const { return *mdiArea_; }
    // Full screen without a frame: the elements the full-screen bits do not keep are
    // hidden; leaving gives back the window's state, place and elements.
    void SetFullScreen(bool on);
    // The tool band above, left or right of the document area.
    TCommandBarBand &Band() const { return *band_; }
    // What the window was made with.
    const TMainFormHooks &Hooks() const { return hooks_; }

    // The window state and the rectangle of the normal state, as the settings keep them.
    TMainWindowPlacement Placement() const;
    // Puts the window at the rectangle and shows it in the state (a minimised one opens
    // normal).
    void ShowPlaced(const TMainWindowPlacement &placement);

    void UpdateUI();
    void UpdateCaption();
    // The idle handler: runs when the event queue is empty.
    void AppIdle();
    // The application's exception handler.
    void AppException(const std::exception &error);
    // Posts the first-idle message; its handler ends the start-up state.
    void PostAfterStart();
    // The answer to a message of a second start.
    uint32_t AnswerInstanceMessage(uint32_t code, const AnsiString &payload);

    // The close query of the frame: false keeps the program running.
    bool FormCloseQuery();
    // Closes every document, last first, each after its own close query; false when
    // one refused, and then the rest stay open.
    bool CloseAllDocuments();

protected:
    bool event(QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override; // MainFormKeys.cpp

private:
    // The timers' view of the documents and of this window.
    class TimerDocuments : public MainTimerDocuments
    {
    public:
        explicit TimerDocuments(TMainForm &form) : form_(form) {}
        std::vector<TDoc *> OpenDocuments() override { return form_.OpenDocuments(); }
        TDoc *ActiveDocument() override { return form_.ActiveDocument(); }
        bool MainWindowEnabled() override { return form_.isEnabled(); }

    private:
        TMainForm &form_;
    };

    // What the lower layers ask of the main window: its refresh, the drop-down menus'
    // run-time lists, and the pending refresh before a hint shows.
    class LowerLayerRoles;

    void StartTimers();
    // Shows the band where the view options put it, built and refreshed.
    void UpdateBand();
    void WMAfterStart();
    void ClipboardChanged();
    void ApplicationActivated();
    bool SaveEmergencyCopy(TDoc &doc);
    void CloseAfterError(TDoc &doc);
    void RecoverFromError(TDoc &doc, const std::exception &error);
    std::vector<TDoc *> OpenDocuments() const;
    TDoc *ActiveDocument() const;

    TMainFormHooks hooks_;
    std::unique_ptr<LowerLayerRoles> roles_;
    QMdiArea *mdiArea_;
    std::unique_ptr<DocBarPlacement> docBar_;   // around the document area, made first
    std::unique_ptr<ControlBoardFrame> boards_; // the document area stands between them
    QWidget *bandHost_;                         // the band beside the boards and documents
    QBoxLayout *bandLayout_;
    TCommandBarBand *band_;
    TInstanceMessageHandler instanceHandler_;
    TimerDocuments timerDocuments_{*this};
    MainTimers timers_;
    IdleWork idle_;
    ApplicationIdleHook *idleHook_;
    std::map<int, TMainTimerId> timerIds_; // Qt's timer id to ours
    std::map<std::string, QMenu *> popupMenus_;
    bool updatingUI_ = false;
    QByteArray frameBeforeFullScreen_;
    bool statusBarBeforeFullScreen_ = true;
};

// The one main window, nullptr while there is none.
TMainForm *GetMainForm();
