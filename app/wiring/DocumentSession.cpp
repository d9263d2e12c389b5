/*
 * Ties the document dispatcher, the main window's hosts and the command manager together.
 * Constructing a session publishes its dispatcher and hosts to the program, and destroying it
 * withdraws them around the closing of the documents. Commands are wired separately: bands get
 * executors, and one static services object supplies the target document, the closing of pop-ups
 * and the checked states. Two helpers for idle time walk the open documents to do caret and pane
 * drawing that was put off.
 */
#include "app/wiring/DocumentSession.h"
#include "app/commands/view/DocBarCommands.h"
#include "app/commands/view/ToolbarControlCommands.h"
#include "app/dialogs/CustomizeToolbars.h"

#include "app/commands/edit/DataValueCommands.h"
#include "app/commands/edit/EditCommands.h"
#include "app/commands/edit/FindCommands.h"
#include "app/commands/edit/LockCommands.h"
#include "app/commands/edit/RevoveZeduCommands.h"
#include "app/commands/file/FavoriteCommands.h"
#include "app/commands/file/FileCommands.h"
#include "app/commands/file/PrintPreviewCommands.h"
#include "app/commands/format/FontCommands.h"
#include "app/commands/format/ListCommands.h"
#include "app/commands/format/ObjectCommands.h"
#include "app/commands/format/ParagraphAttributeCommands.h"
#include "app/commands/format/ParagraphValueCommands.h"
#include "app/commands/format/TableCommands.h"
#include "app/commands/insert/IndexCommands.h"
#include "app/commands/insert/PictureLayoutCommands.h"
#include "app/commands/insert/ReferenceCommands.h"
#include "app/commands/tools/HelpCommands.h"
#include "app/commands/tools/InstanceCommands.h"
#include "app/commands/tools/SpellingCommands.h"
#include "app/commands/tools/SpellingOptionCommands.h"
#include "app/commands/view/ViewCommands.h"
#include "app/commands/view/WindowCommands.h"
#include "app/core/ActivityClock.h"
#include "app/core/CommandStateRows.h"
#include "app/core/DocumentFormOf.h"
#include "app/core/TCommandManager.h"
#include "app/dialogs/DocumentFileDialogs.h"
#include "app/instance/CommandLine.h"
#include "docwindow/TVovurAvuzForm.h"
#include "services/templates/Templates.h"
#include "sideboard/lists/TListGallery.h"

#include <QTimer>

namespace {

// Points into the running session. The constructor sets it last and the destructor clears it
// before the documents close, so readers must expect null even while documents are still open.
MainWindowHosts *sessionHosts = nullptr;

// Commands that edit count towards their document's editing time.
TCommandExecutor CountingEditingTime(bool (*executor)(TCommandId))
{
    // The editing time is accumulated before the command runs, and a command without a target
    // document still runs. The executor is captured by value, so the wrapper stays valid after
    // this function returns.
    return [executor](TCommandId id) {
        if (TDoc *doc = GetCommandTargetDoc())
            doc->AccumulateEditingTime();
        return executor(id);
    };
}

// The active document as the target, the Vovur Avuz pop-up closed before each command, and
// the checked states of the command modules.
class ProgramCommandServices final : public CommandTargetSource,
                                     public CommandRunSurroundings,
                                     public CommandStateSource
{
public:
    TDoc *ActiveDocument() override { return GetActiveDocument(); }
    void ClosePopupLists() override { HideVovurAvuzPopup(); }
    // Not done per command in the program.
    void EndHighlightRestore(TDoc &) override {}
    void NoteActivity() override {}
    int CommandState(TCommandId id) override
    {
        // A negative answer passes the question on to the next module, and the first answer of
        // zero or more ends the search. A 0 therefore stops it just as a 1 does, and the order
        // matters only if two modules answer for the same id.
        if (const int row = CommandStateRow(id); row >= 0)
            return row;
        const int table = TableCommandState(id);
        if (table >= 0)
            return table;
        const int find = FindCommandState(id);
        if (find >= 0)
            return find;
        const int instances = InstanceCommandState(id);
        if (instances >= 0)
            return instances;
        const int bank = RevoveZeduCommandState(id);
        if (bank >= 0)
            return bank;
        const int docBar = DocBarFileCommandState(id);
        if (docBar >= 0)
            return docBar;
        const int spelling = SpellingCommandState(id);
        if (spelling >= 0)
            return spelling;
        const int spellingOption = SpellingOptionCommandState(id);
        if (spellingOption >= 0)
            return spellingOption;
        const int index = IndexCommandState(id);
        if (index >= 0)
            return index;
        const int lock = LockCommandState(id);
        if (lock >= 0)
            return lock;
        // Toolbar options are picked by their id range, and the module's answer is returned as it
        // is. A negative one is not passed on to the modules below.
        if (id >= kCmdFirstToolbarOption && id <= kCmdLastToolbarOption)
            return ToolbarOptionCommandState(id);
        // This module is handed the target document explicitly, and that may be null.
        const int picture = PictureLayoutCommandState(GetCommandTargetDoc(), id);
        if (picture >= 0)
            return picture;
        const int font = FontCommandState(id);
        if (font >= 0)
            return font;
        const int paragraph = ParagraphCommandState(id);
        if (paragraph >= 0)
            return paragraph;
        const int preview = PrintPreviewCommandState(id);
        if (preview >= 0)
            return preview;
        // The last module has no fallback: a command that nobody answered for gets
        // ReferenceCommandState's result, negative or not.
        const int window = WindowCommandState(id);
        return window >= 0 ? window : ReferenceCommandState(id);
    }
};

} // namespace

// hosts_ is declared before dispatcher_ and slots_ in the class, so it exists when they take a
// reference to it. Reordering the members would break that.
DocumentSession::DocumentSession(QMdiArea &area, QStatusBar &statusBar,
                                 DocumentFileDialogs &dialogs)
    : hosts_(area, statusBar), dispatcher_(hosts_), slots_(hosts_, dialogs)
{
    // The dispatcher and the hosts need each other. The dispatcher got the hosts in its
    // constructor, so the way back can only be set now.
    hosts_.SetDispatcher(&dispatcher_);
    GetProgramDocumentServices().Host().SetDispatcher(&dispatcher_);
    // Published after the hosts know the dispatcher, so that whoever looks up the running session
    // finds the two already connected.
    SetRunningSession(&dispatcher_, &hosts_);
    sessionHosts = &hosts_;
}

DocumentSession::~DocumentSession()
{
    // The documents close while the hosts their windows ask are still installed.
    SetRunningSession(nullptr, nullptr);
    sessionHosts = nullptr;
    // Takes the last document each time and asks for the count afresh. The loop relies on
    // CloseDocument removing the document from the dispatcher; one that stayed would be picked
    // again without end.
    while (dispatcher_.DocumentCount() > 0)
        dispatcher_.CloseDocument(*dispatcher_.Document(dispatcher_.DocumentCount() - 1), true);
    ProgramListGallery().Close(); // its hidden document too
    GetProgramDocumentServices().Host().SetDispatcher(nullptr);
    // Cleared only after the last document has closed. From here on the hosts' calls that go to
    // the dispatcher do nothing.
    hosts_.SetDispatcher(nullptr);
}

StartupDocuments StartupDocumentsOf(const TCommandLine &line)
{
    StartupDocuments startup;
    // Narrowed to one byte, so a start mode has to fit in 0 to 255.
    startup.Mode = static_cast<uint8_t>(line.startMode);
    startup.Files = line.files;
    startup.NoNewDocument = line.Has(clsNoNewDocument);
    startup.DontSaveSettings = line.Has(clsDontSaveSettings);
    return startup;
}

void InstallDocumentCommands()
{
    TCommandManager &manager = GetCommandManager();
    manager.SetBandExecutor(cbFile, ExecuteFileCommand);
    // The edit, font, paragraph and object bands are wrapped twice, with the time counting
    // innermost, next to the executor. The file, window and help bands are registered bare, so
    // their commands add no editing time here.
    manager.SetBandExecutor(cbEdit, WithToolbarControls(CountingEditingTime(ExecuteEditCommand)));
    manager.SetParamHandler(kEditDataSubBand, ExecuteEditDataCommand);
    manager.SetBandExecutor(cbFont, WithToolbarControls(CountingEditingTime(ExecuteFontCommand)));
    manager.SetBandExecutor(cbParagraph,
                            WithToolbarControls(CountingEditingTime(ExecuteListCommand)));
    manager.SetBandExecutor(cbObject,
                            WithToolbarControls(CountingEditingTime(ExecuteObjectCommand)));
    manager.SetBandExecutor(cbWindow, ExecuteWindowCommand);
    manager.SetBandExecutor(cbHelp, ExecuteHelpCommand);
    manager.SetParamHandler(0, ExecuteGeneralDataCommand);
    InstallViewCommands(manager);
    InstallFontValueCommands(manager);
    InstallParagraphValueCommands(manager);
    InstallDataValueCommands(manager);
    manager.SetParamHandler(kObjectValueSubBand, ExecuteObjectValueCommand);
    // The manager is given pointers to this object, so it must outlive this function; static
    // storage sees to that.
    static ProgramCommandServices services;
    // One object fills three of the four slots, each through a different base class; the second
    // slot stays null.
    manager.SetServices({&services, nullptr, &services, &services});
}

MainWindowHosts *RunningSessionHosts()
{
    return sessionHosts;
}

void RenderOutdatedPanes()
{
    constexpr int32_t kPanePauseMs = 500;
    // One flag serves all documents, so a single timer is started however many panes wait. Its
    // callback is empty because the timeout is only there to wake the event loop. If the last
    // input was 200 ms ago, the timer fires 700 ms after that input, which satisfies the 500 ms
    // pause unless more input came.
    bool waiting = false;
    for (TDoc *doc : OpenDocumentList()) {
        TDocForm *form = DocumentFormOf(*doc);
        if (form == nullptr || !form->SnapshotOutdated())
            continue;
        if (IdleFor(kPanePauseMs))
            form->RenderOutdatedPane();
        else
            waiting = true;
    }
    // The idle step runs again when the pause is long enough.
    if (waiting)
        QTimer::singleShot(kPanePauseMs, [] {});
}

void ShowPendingCarets()
{
    for (TDoc *doc : OpenDocumentList()) {
        TDocForm *form = DocumentFormOf(*doc);
        // A document may have no window, so the form is tested before its flags are read. The flag
        // is not cleared in this function.
        if (form != nullptr && (form->StateFlags & dfsCaretPending) != 0)
            form->ShowCaret();
    }
}
