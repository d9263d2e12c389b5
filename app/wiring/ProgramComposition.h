#pragma once
// The running instance's composition, made apart from its run: the menus and board pages,
// the command rules with the commands' service slots, the dialogs, sounds and help, the
// main window with its document session and meters, the option owners with the settings
// read, and the answers to second starts. Making it shows no window and enters no message
// loop, so what it fills can be read before RunMainWindow runs it.
// Needs the start-up routines run and the settings file open.
#include "app/commands/rules/DocumentCommandFacts.h"
#include "app/dialogs/DocumentFileDialogs.h"
#include "app/program/ProgramSounds.h"
#include "app/shell/toolbars/TToolbarManager.h"
#include "app/wiring/CompositionRoot.h"
#include "app/wiring/ProgramFolderBrowser.h"
#include "app/wiring/ProgramMainTimers.h"
#include "app/wiring/ProgramMenuRules.h"
#include "app/wiring/ProgramTableDialogs.h"
#include "forms/TFormEx.h"
#include "foundation/EventSounds.h"
#include "foundation/ProgramEvents.h"
#include "platform/StringTypes.h"
#include "platform/TerminationSignals.h"
#include "services/files/DocumentTransfer.h"

#include <memory>
#include <optional>

class DocumentSession;
class TInstanceServer;
class TMainForm;

class ProgramComposition
{
public:
    // instanceFolder: where second starts find this instance (none: it answers nobody).
    explicit ProgramComposition(const std::optional<AnsiString> &instanceFolder);
    ~ProgramComposition();
    ProgramComposition(const ProgramComposition &) = delete;
    ProgramComposition &operator=(const ProgramComposition &) = delete;

    TMainForm &MainForm();
    DocumentSession &Session();
    // A request to end the process arrived; the run then ends at once.
    bool EndRequested() const { return platform::TerminationSignals::Arrived(); }

private:
    // Steps of the composition that fill program-wide registries, in their place among
    // the members.
    struct RegisteredShell
    {
        RegisteredShell();
    };
    struct InstalledCommands
    {
        InstalledCommands();
    };
    // The main window and what lives with it, closed before the services above go.
    struct MainWindow;

    void TakeSettings(const std::optional<AnsiString> &instanceFolder);
    void AnswerSecondStarts(const AnsiString &instanceFolder);

    // From here a request to end arrives as a call and ends the loop, whose end runs the
    // same shutdown as closing the window; before, it ended the process as it stood.
    platform::TerminationSignals endRequests_;
    RegisteredShell shell_;
    DocumentCommandFacts facts_;
    CommandServiceSlots commandServices_{facts_};
    InstalledCommands commands_;
    QtDocumentFileDialogs dialogs_;
    DesktopMailLauncher mail_;
    ScopedService<MailLauncher> installedMail_{MailLauncherSlot(), mail_};
    ProgramFolderBrowser folderBrowser_;
    ScopedService<FolderBrowser> installedFolderBrowser_{FolderBrowserSlot(), folderBrowser_};
    ProgramTableDialogs tableDialogs_;
    ProgramToolbarManager toolbars_;
    ProgramMainTimers timers_;
    ProgramSounds sounds_;
    ScopedService<EventSoundPlayer> installedSoundPlayer_;
    ScopedService<ProgramEventSink> installedEventSink_;
    ScopedService<HelpTopics> installedHelp_;
    // The main window's menus follow the program's hot keys and rules while it lives.
    ProgramMenuBinding menuBinding_;
    ScopedService<MenuBindingSource> installedMenuBinding_{MenuBindingSourceSlot(), menuBinding_};
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<TInstanceServer> server_;
};
