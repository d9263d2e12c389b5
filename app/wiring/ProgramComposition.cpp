/*
 * Builds the running program around its main window and takes it down again. The constructor first
 * installs the services and creates the window with its document session, then reads the settings,
 * and only with an instance folder starts listening for further starts. The settings come after
 * the window because the option owners ask the form for its placement.
 */
#include "app/wiring/ProgramComposition.h"

#include "app/commands/file/ReloadList.h"
#include "app/commands/rules/EnabledStateRules.h"
#include "app/commands/tools/OptionsDialogCommands.h"
#include "app/core/MainPendingFlags.h"
#include "app/core/TCommandManager.h"
#include "app/instance/CommandLine.h"
#include "app/instance/TInstanceServer.h"
#include "app/program/ProgramHelp.h"
#include "app/program/ProgramLanguagePack.h"
#include "app/program/ProgramOptions.h"
#include "app/shell/AfterFirstPaint.h"
#include "app/shell/FloatingFormPlacement.h"
#include "app/shell/MainWindowPlacement.h"
#include "app/shell/TMainForm.h"
#include "app/shell/menus/MenuStreams.h"
#include "app/shell/statusbar/StatusBarDownloadMeter.h"
#include "app/shell/statusbar/StatusBarProgressMeter.h"
#include "app/wiring/DocumentSession.h"
#include "app/wiring/ProgramBoardPages.h"
#include "app/wiring/ProgramMainFormHooks.h"
#include "app/wiring/ProgramOptionOwners.h"
#include "app/wiring/ProgramSpellingSlots.h"
#include "foundation/settings/TOptionsHolder.h"

#include <QCoreApplication>

namespace {

// The loop ends as after a close whose query passed; no document asks to be saved, as
// nobody may be there to answer.
void EndBySignal()
{
    // The flag is set before the loop is told to end, so code that runs on the way out already
    // sees it. QCoreApplication::exit does nothing while no loop runs, so RunMainWindow checks
    // EndRequested() before it starts one.
    ProgramRunFlags().Terminating = true;
    QCoreApplication::exit(0);
}

// The main menu is built before the document session takes the window's document area.
QMdiArea &DocumentAreaWithMenus(TMainForm &form)
{
    form.BuildMenus();
    return form.DocumentArea();
}

} // namespace

// Member order matters: the session and the meters hold on to parts of the form, so the form is
// declared first and destroyed last. Each ScopedService follows the object it installs and
// therefore goes before it.
struct ProgramComposition::MainWindow
{
    MainWindow(ProgramMainTimers &timers, DocumentFileDialogs &dialogs)
        : form(ProgramMainFormHooks(timers)),
          session(DocumentAreaWithMenus(form), *form.statusBar(), dialogs)
    {
        // The hook captures this, so the struct must not move; ProgramComposition keeps it on the
        // heap behind window_.
        session.Hosts().SetFullScreenFrame([this](bool on) { form.SetFullScreen(on); });
    }

    TMainForm form;
    DocumentSession session;
    StatusBarDownloadMeter downloadMeter{*form.statusBar()};
    ScopedService<TStatusBarDownloadProgress> installedDownloadMeter{
        StatusBarDownloadProgressSlot(), downloadMeter};
    StatusBarProgressMeter progressMeter;
    ScopedService<OperationProgress> installedProgressMeter{OperationProgressSlot(), progressMeter};
    MainWindowBottomPlacer floatingPlacer{form, *form.statusBar()};
    ScopedService<FloatingFormPlacer> installedFloatingPlacer{FloatingFormPlacerSlot(),
                                                              floatingPlacer};
};

ProgramComposition::RegisteredShell::RegisteredShell()
{
    RegisterBuiltInMenus();
    RegisterProgramBoardPages();
}

ProgramComposition::InstalledCommands::InstalledCommands()
{
    InstallEnabledStateRules(GetCommandManager());
    InstallDocumentCommands();
}

ProgramComposition::ProgramComposition(const std::optional<AnsiString> &instanceFolder)
    : endRequests_([](int) { EndBySignal(); }),
      installedSoundPlayer_(EventSoundSlot(), sounds_.Manager()),
      installedEventSink_(ProgramEventSlot(), sounds_.Events()),
      installedHelp_(HelpTopicsSlot(), GetHelpManager()),
      window_(std::make_unique<MainWindow>(timers_, dialogs_))
{
    // The window already exists here, made in the initializer list; both steps of this body use
    // its form.
    TakeSettings(instanceFolder);
    if (instanceFolder)
        AnswerSecondStarts(*instanceFolder);
    new AfterFirstPaint(window_->form, LoadProgramLanguageChecker);
}

ProgramComposition::~ProgramComposition()
{
    // The destructor body runs before the members are destroyed, so the option owners, whose
    // callback refers to the form, are removed while the form still exists.
    RemoveOptionsDialogProgram();
    RemoveProgramOptionOwners();
}

TMainForm &ProgramComposition::MainForm()
{
    return window_->form;
}

DocumentSession &ProgramComposition::Session()
{
    return window_->session;
}

// The owners of the options that the main window keeps join the options holder, which
// reads the settings; the layers take the options read.
void ProgramComposition::TakeSettings(const std::optional<AnsiString> &instanceFolder)
{
    TMainForm &form = window_->form;
    // A reference into the dispatcher: the assignment below stores the command line's documents
    // there, and TakeReloadList later works on that same object.
    StartupDocuments &startup = window_->session.Dispatcher().Startup;
    startup = StartupDocumentsOf(ProgramCommandLine());
    InstallProgramOptionOwners([&form] { return form.Placement(); }, CurrentScreenLayout);
    InstallOptionsDialogProgram(instanceFolder);
    // The owners must be installed by now to receive their options from this read; the steps below
    // rely on the values it brings.
    GetOptionsHolder().ReadSettings();
    TakeReloadList(startup);
    ReadSearchSettings();
    KeepLanguageInEffect();
    ApplyOptionsToLayers();
    ApplyToolbarIconSize();
    ApplyGuiColorScheme();
}

void ProgramComposition::AnswerSecondStarts(const AnsiString &instanceFolder)
{
    server_ = std::make_unique<TInstanceServer>(instanceFolder);
    TMainForm &form = window_->form;
    // The callback holds the form by reference, so the form must stay alive while the server can
    // still deliver messages.
    server_->Listen([&form](uint32_t code, const AnsiString &payload) {
        return form.AnswerInstanceMessage(code, payload);
    });
}
