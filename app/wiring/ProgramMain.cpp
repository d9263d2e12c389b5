/*
 * Takes the process from its arguments to its exit code. Two tables of named steps become
 * StartUpRoutines, and the start-up steps run first because they store the parsed command line and
 * create the hot key manager that later code reads. The start then uninstalls, hands itself over
 * to a running instance, or shows the main window. All three ways meet in the same shutdown: the
 * other-instances service, the temporary files, the clean-up steps, then a scheduled restart. The
 * settings file is opened before the hand-off decision, since one of its flags takes part in it.
 */
#include "app/wiring/ProgramMain.h"

#include "app/commands/tools/InstallCommands.h"
#include "app/core/CommandNames.h"
#include "app/core/MainPendingFlags.h"
#include "app/core/TCommandManager.h"
#include "app/instance/CommandLine.h"
#include "app/instance/HandOff.h"
#include "app/instance/InstanceFolder.h"
#include "app/instance/InstanceRegistry.h"
#include "app/program/ProgramLanguagePack.h"
#include "app/shell/statusbar/ProgramNotifications.h"
#include "app/shell/toolbars/ToolbarImageStrip.h"
#include "app/wiring/CompositionRoot.h"
#include "app/wiring/MainWindowRun.h"
#include "app/wiring/ProgramComposition.h"
#include "app/wiring/ProgramHotKeys.h"
#include "app/wiring/ProgramSpellingSlots.h"
#include "app/wiring/ProgramToolbarPictures.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "files/html/HtmlWriter.h"
#include "files/rtf/RtfControlWords.h"
#include "files/rtf/RtfWriter.h"
#include "files/text/PlainTextWriter.h"
#include "files/xml/TXML.h"
#include "foundation/RunningPrograms.h"
#include "foundation/TempFiles.h"
#include "foundation/UtilsStartUp.h"
#include "foundation/archives/DownloadFile.h"
#include "foundation/archives/ZipFormat.h"
#include "foundation/languages/LanguagePack.h"
#include "foundation/settings/SettingsFile.h"
#include "platform/TThemeServices.h"
#include "platform/Unicode.h"
#include "wordformats/WordFormatReaders.h"
#include "wordformats/WordFormatWriters.h"
#include "wordformats/doc/WordFormatDefaults.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>

namespace {

struct TNamedRoutine
{
    // Not owned: the tables pass string literals, which live as long as the process.
    const char *name;
    // Empty for a step that only keeps its place in the order; Logged tests for that before the
    // call.
    std::function<void()> run;
};

// ZIP archives use zlib's CRC-32; a wrong one would write archives no one can read.
void CheckCrc32()
{
    if (!Crc32Works()) {
        std::fputs("quillmar: the CRC-32 of zlib gives wrong values\n", stderr);
        std::abort();
    }
}

// Bit 14 of "FlagsDOff": a start without documents always opens a new instance.
constexpr int32_t kNewInstanceWithoutDocuments = 0x4000;

// The first step holds its own copy of the arguments, so the routines may run after the caller's
// vector is gone.
std::vector<TNamedRoutine> StartUpTable(const std::vector<WideString> &arguments)
{
    return {
        {"WindowsUnitStartUp", [arguments] { SetProgramCommandLine(ParseCommandLine(arguments)); }},
        {"CRC32Table", CheckCrc32},
        {"LoadWinInet", LoadWinInet},
        {"RunTimeStartUp", {}},
        {"StartThemes", platform::StartThemes},
        {"ClassLibraryLists", {}},
        {"CreateNotificationLists", CreateNotificationLists},
        {"ClassLibraryGraphics", UtilsStartUp},
        {"LoadDirect2D", platform::StartDirect2D},
        {"ClassLibraryControls", {}},
        {"ClassLibraryMenus", {}},
        {"CreateOptionsHolder", {}},
        {"RegisterFormClasses", [] { ProgramRunFlags().StartupPending = true; }},
        {"LoadToolbarImageTables", LoadToolbarImageTables},
        {"CreateSpellcheckLists", StartProgramSpelling},
        {"CreateThesaurusList", {}},
        {"DocumentUnitStartUp", StartDocumentUnit},
        {"CreateCommandManager", CreateCommandManager},
        {"ConstantUnitStartUp", {}},
        {"CreateFindTokens", {}},
        {"CreateHotKeyManager",
         [] {
             // BecomeInstance later reads the key settings into this manager, so the start-up has
             // to run before it.
             CreateHotKeyManager();
             UseHotKeyManagerTexts();
             ConnectProgramHotKeys();
         }},
        {"CreateXmlPools", InitXmlUnit},
        {"BuildRtfKeywordIndex",
         [] {
             BuildRtfKeywordIndex();
             RegisterRtfWriter();
             RegisterPlainTextWriter();
             RegisterHtmlWriter();
             RegisterWordFormatReaders();
             RegisterWordFormatWriters();
         }},
        {"WordFormatDefaults", InitWordFormatDefaults},
    };
}

// In the order they are added; they run from the last to the first.
std::vector<TNamedRoutine> CleanUpTable()
{
    // Run backwards, this stops the document unit first, then spelling, toolbar images, graphics
    // and themes, and unloads the language pack last of the steps that do work.
    return {
        {"WindowsUnitCleanUp", {}},
        {"UnloadUILanguagePack", UnloadUILanguagePack},
        {"StopThemes", platform::StopThemes},
        {"RunTimeCleanUp", {}},
        {"ClassLibraryGraphicsCleanUp", UtilsShutDown},
        {"ClassLibraryControlsCleanUp", {}},
        {"ToolbarImagesCleanUp", FreeToolbarImages},
        {"FreeOptionsHolder", {}},
        {"FreeSpellcheckManager", StopProgramSpelling},
        {"DocumentUnitCleanUp", StopDocumentUnit},
    };
}

StartUpRoutines::Routine Logged(TNamedRoutine routine, std::vector<std::string> *log)
{
    return [routine = std::move(routine), log] {
        // The name is added before the step runs, and for an empty step too. The log is held as a
        // plain pointer and must outlive the routines.
        if (log)
            log->push_back(routine.name);
        // Calling an empty std::function would throw std::bad_function_call.
        if (routine.run)
            routine.run();
    };
}

bool AlwaysNewInstanceWithoutDocuments()
{
    TSettingsStorage &store = GetSettingsStore();
    store.SelectSection("General");
    // A missing value counts as 0 and gives false; 0x4001 & 0x4000 is 0x4000 and gives true.
    return (store.ReadIntDef("FlagsDOff", 0) & kNewInstanceWithoutDocuments) != 0;
}

} // namespace

bool BecomeInstance(InstanceRegistry *registry)
{
    const TCommandLine &line = ProgramCommandLine();
    Status opened = OpenSettingsFile(GetSettingsFileSwitches(line));
    // A settings file that does not open is reported, and the start goes on.
    if (!opened)
        ReportWithoutWindow(opened.message());
    // Without a registry the condition ends at once and the flag is not read. A start that is
    // handed over leaves here, before the hot keys and the language pack are loaded.
    if (registry && HandOffToRunningInstance(*registry, line, AlwaysNewInstanceWithoutDocuments()))
        return false;
    GetHotKeyManager().ReadSettings(GetSettingsStore());
    LoadProgramLanguagePack();
    return true;
}

StartUpRoutines BuildProgramRoutines(const std::vector<WideString> &arguments,
                                     std::vector<std::string> *log)
{
    StartUpRoutines routines;
    // The table is a temporary that lives until the loop ends, so its entries can be moved out.
    for (TNamedRoutine &routine : StartUpTable(arguments))
        routines.AddStartUp(Logged(std::move(routine), log));
    for (TNamedRoutine &routine : CleanUpTable())
        routines.AddCleanUp(Logged(std::move(routine), log));
    return routines;
}

int ProgramMain(const std::vector<WideString> &arguments)
{
    std::unique_ptr<InstanceRegistry> registry;
    std::optional<AnsiString> folder = OpenInstanceFolder();
    // Without an instance folder the registry stays null: no hand-off is tried and no
    // other-instances service is installed.
    if (folder) {
        registry = std::make_unique<InstanceRegistry>(*folder);
        registry->Register();
    }
    StartUpRoutines routines = BuildProgramRoutines(arguments);
    routines.RunStartUp();
    // Stays 0 for an uninstall and for a start that was handed over; only the main window's run
    // sets it.
    int exitCode = 0;
    // An optional, so that the service can be taken out before the clean-up steps instead of at
    // the end of the function.
    std::optional<ScopedService<OtherInstances>> installedInstances;
    if (registry)
        installedInstances.emplace(OtherInstancesSlot(), *registry);
    if (ProgramCommandLine().Has(clsUninstall)) {
        // The uninstall start ends here, without a main window.
        RunUninstallFromCommandLine();
    } else if (BecomeInstance(registry.get())) {
        ProcessUpdateLogAtStartup();
        // Lives only in this block: it is built after the settings are opened and destroyed before
        // the clean-up steps run.
        ProgramComposition composition(folder);
        exitCode = RunMainWindow(composition);
    }
    installedInstances.reset();
    CleanTempFolder();
    routines.RunCleanUp();
    // A restart the user agreed to starts the program again once this one is done.
    RunScheduledRestart();
    return exitCode;
}
