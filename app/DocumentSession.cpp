/*
 * Ties the documents, the window hosts and the command manager together for as long as a session
 * lives. The constructor connects hosts and dispatcher and publishes them; the destructor closes
 * the documents and then undoes the connections. InstallDocumentCommands gives the command manager
 * its executors, parameter handlers and state lookup. RenderOutdatedPanes and ShowPendingCarets go
 * through the open documents and finish window work that was put off.
 */
#include "app/DocumentSession.h"
#include "app/CustomizeToolbars.h"
#include "app/DocBarCommands.h"
#include "app/ToolbarControlCommands.h"

#include "app/ActivityClock.h"
#include "app/CommandLine.h"
#include "app/CommandStateRows.h"
#include "app/DataValueCommands.h"
#include "app/DocumentFileDialogs.h"
#include "app/DocumentFormOf.h"
#include "app/EditCommands.h"
#include "app/FavoriteCommands.h"
#include "app/FileCommands.h"
#include "app/FindCommands.h"
#include "app/FontCommands.h"
#include "app/HelpCommands.h"
#include "app/IndexCommands.h"
#include "app/InstanceCommands.h"
#include "app/ListCommands.h"
#include "app/LockCommands.h"
#include "app/ObjectCommands.h"
#include "app/ParagraphAttributeCommands.h"
#include "app/ParagraphValueCommands.h"
#include "app/PictureLayoutCommands.h"
#include "app/PrintPreviewCommands.h"
#include "app/ReferenceCommands.h"
#include "app/RevoveZeduCommands.h"
#include "app/SpellingCommands.h"
#include "app/SpellingOptionCommands.h"
#include "app/TCommandManager.h"
#include "app/TableCommands.h"
#include "app/ViewCommands.h"
#include "app/WindowCommands.h"
#include "docwindow/TVovurAvuzForm.h"
#include "services/Templates.h"
#include "sideboard/TListGallery.h"

#include <QTimer>

namespace {

// Points to a member of the running session and is not owned. It is null before a session exists
// and again once its destructor has begun.
MainWindowHosts *sessionHosts = nullptr;

// Commands that edit count towards their document's editing time.
TCommandExecutor CountingEditingTime(bool (*executor)(TCommandId))
{
    // The target is looked up when the command runs, not when the wrapper is made, and its time is
    // added before the executor acts. An id that the executor then refuses has therefore been
    // counted too.
    return [executor](TCommandId id) {
        if (TDoc *doc = GetCommandTargetDoc())
            doc->AccumulateEditingTime();
        return executor(id);
    };
}

} // namespace

DocumentSession::DocumentSession(QMdiArea &area, QStatusBar &statusBar,
                                 DocumentFileDialogs &dialogs)
    : hosts_(area, statusBar), dispatcher_(hosts_), slots_(hosts_, dialogs)
{
    // The dispatcher takes the hosts in its constructor, so the hosts can be told of the
    // dispatcher only now that both exist.
    hosts_.SetDispatcher(&dispatcher_);
    GetProgramDocumentServices().Host().SetDispatcher(&dispatcher_);
    SetRunningSession(&dispatcher_, &hosts_);
    sessionHosts = &hosts_;
}

DocumentSession::~DocumentSession()
{
    // The documents close while the hosts their windows ask are still installed.
    SetRunningSession(nullptr, nullptr);
    sessionHosts = nullptr;
    // Closes from the end of the list: with three documents the indexes are 2, 1 and 0. The count
    // is read again on each pass, so the loop relies on CloseDocument taking the document out of
    // the dispatcher.
    while (dispatcher_.DocumentCount() > 0)
        dispatcher_.CloseDocument(*dispatcher_.Document(dispatcher_.DocumentCount() - 1), true);
    ProgramListGallery().Close(); // its hidden document too
    // The hosts lose the dispatcher last, because closing the documents and the gallery above may
    // still go through it.
    GetProgramDocumentServices().Host().SetDispatcher(nullptr);
    hosts_.SetDispatcher(nullptr);
}

// Translates the parsed command line into what the start of the program needs: the mode is
// narrowed to one byte, the file list is copied and two switches become plain flags.
StartupDocuments StartupDocumentsOf(const TCommandLine &line)
{
    StartupDocuments startup;
    startup.Mode = static_cast<uint8_t>(line.startMode);
    startup.Files = line.files;
    startup.NoNewDocument = line.Has(clsNoNewDocument);
    startup.DontSaveSettings = line.Has(clsDontSaveSettings);
    return startup;
}

// Must run before commands are sent to the bands named here. The edit, font, paragraph and object
// executors are wrapped so that their commands count as editing time; those for file, window and
// help are installed bare.
void InstallDocumentCommands()
{
    TCommandManager &manager = GetCommandManager();
    manager.SetBandExecutor(cbFile, ExecuteFileCommand);
    manager.SetBandExecutor(cbEdit, CountingEditingTime(ExecuteEditCommand));
    manager.SetParamHandler(kEditDataSubBand, ExecuteEditDataCommand);
    // The toolbar wrapper is the outer one, so it receives the id first and the time is counted
    // inside it.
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
    TCommandManagerHooks hooks;
    hooks.activeDocument = GetActiveDocument;
    hooks.closePopupLists = HideVovurAvuzPopup;
    // Asks one command family after another for the state of the id. A negative answer means the
    // id is not theirs, while 0 is a real state and ends the search, so an id known to two
    // families gets the answer of the earlier one.
    hooks.commandState = [](TCommandId id) {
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
        // This range is settled here: the result is returned even when negative, and the families
        // below are not asked.
        if (id >= kCmdFirstToolbarOption && id <= kCmdLastToolbarOption)
            return ToolbarOptionCommandState(id);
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
        const int window = WindowCommandState(id);
        // The last family has no fallback, so a negative result from it is passed on to the
        // manager.
        return window >= 0 ? window : ReferenceCommandState(id);
    };
    manager.SetHooks(std::move(hooks));
}

MainWindowHosts *RunningSessionHosts()
{
    return sessionHosts;
}

// Redraws panes whose snapshot is out of date, but only after a pause of 500 ms, so that the work
// does not get in the way of ongoing input. Documents without a form are skipped.
void RenderOutdatedPanes()
{
    constexpr int32_t kPanePauseMs = 500;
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

// Shows the caret in those forms that still carry the pending flag; documents without a form are
// passed over.
void ShowPendingCarets()
{
    for (TDoc *doc : OpenDocumentList()) {
        TDocForm *form = DocumentFormOf(*doc);
        if (form != nullptr && (form->StateFlags & dfsCaretPending) != 0)
            form->ShowCaret();
    }
}
