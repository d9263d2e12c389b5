#pragma once
// The documents' part of the running main window: the hosts it installs for the
// dispatcher, the document windows and the file commands, and the document dispatcher
// itself, made after the main window and closing every document before the window's
// document area goes.
#include "app/core/RunningSession.h"
#include "app/wiring/CompositionRoot.h"
#include "app/wiring/MainWindowHosts.h"
#include "services/dispatcher/TDocDispatcher.h"

class DocumentFileDialogs;
class QMdiArea;
class QStatusBar;
struct TCommandLine;

class DocumentSession
{
public:
    DocumentSession(QMdiArea &area, QStatusBar &statusBar, DocumentFileDialogs &dialogs);
    ~DocumentSession();
    DocumentSession(const DocumentSession &) = delete;
    DocumentSession &operator=(const DocumentSession &) = delete;

    TDocDispatcher &Dispatcher() { return dispatcher_; }
    MainWindowHosts &Hosts() { return hosts_; }

private:
    MainWindowHosts hosts_;
    TDocDispatcher dispatcher_;
    SessionServiceSlots slots_;
};

// What start-up opens, from the command line.
StartupDocuments StartupDocumentsOf(const TCommandLine &line);

// The commands of the file, edit, view, font and window bands reach their executors,
// commands act on the active document, and the view commands report their state.
void InstallDocumentCommands();

// The running session's hosts; nullptr while no session runs.
MainWindowHosts *RunningSessionHosts();

// Shows the caret of every document window that asked for it at the next idle step.
void ShowPendingCarets();
// Split windows whose inactive pane is outdated render it after a pause of input.
void RenderOutdatedPanes();
