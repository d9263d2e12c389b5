#include "app/commands/tools/OptionsDialogCommands.h"

#include "app/commands/tools/CaretOptionsCommand.h"
#include "app/core/MainPendingFlags.h"
#include "app/core/RunningSession.h"
#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "app/dialogs/TPersonalizeForm.h"
#include "app/instance/CommandLine.h"
#include "app/instance/InstanceChannel.h"
#include "app/instance/InstanceRegistry.h"
#include "app/program/ProgramDictionaryDownloads.h"
#include "app/shell/TMainForm.h"
#include "app/shell/statusbar/ProgramStatusBar.h"
#include "dialogs/insert/TInsertSymbolForm.h"
#include "document/view/CollapsedHeadings.h"
#include "editing/SelectionMatches.h"
#include "foundation/InterfaceScale.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/ProgramFolders.h"
#include "foundation/RunningPrograms.h"
#include "foundation/archives/DownloadFile.h"
#include "foundation/colors/GuiColorScheme.h"
#include "foundation/languages/LanguagePack.h"
#include "foundation/settings/SettingsFile.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/Desktop.h"
#include "platform/Unicode.h"
#include "proofing/TSpellcheckManager.h"
#include "services/dialogs/TDocFmtAssocForm.h"
#include "services/dialogs/TFactSettingsForm.h"
#include "services/dispatcher/TDocDispatcher.h"
#include "services/options/TOptionsForm2.h"
#include "services/templates/Templates.h"

namespace {

std::optional<AnsiString> &InstanceFolder()
{
    static std::optional<AnsiString> folder;
    return folder;
}

OptionsDialogServices ProgramOptionsDialogServices()
{
    const TCommandLine &line = ProgramCommandLine();
    OptionsDialogServices services;
    services.refreshDocumentWindows = RefreshAllDocumentWindows;
    services.applyColorMode = ApplyColorModeToUI;
    const AnsiString server = ProductWebServer();
    services.download = [server](const AnsiString &serverPath, const WideString &target) {
        return !server.empty() &&
               DownloadUrl(server + "/" + serverPath, target, nullptr, doStatusBarProgress);
    };
    services.showStatus = [](const AnsiString &text) {
        if (TStatusBar *bar = ShownStatusBar())
            bar->SetMessage(text.empty() ? smPanels : smMessage, platform::Utf8ToWide(text));
    };
    services.applied = [](const OptionsApplyNotes &notes) {
        TDocDispatcher &dispatcher = GetDocDispatcher();
        for (int32_t i = 0; i < dispatcher.DocumentCount(); ++i)
            if (notes.selectionMatchesOff)
                CancelSelectionMatches(*dispatcher.Document(i));
        if (notes.apostropheChanged)
            if (TSpellcheckManager *spelling = GetSpellcheckManager())
                spelling->RestartChecking();
        if (notes.fastNavigationOff)
            dispatcher.ValidateRecentLocations();
        if (notes.fullScreenHideChanged)
            ReenterFullScreen();
        // "Use M&y Favorite Fonts only" may have changed the fonts it lists.
        if (TInsertSymbolForm *symbols = InsertSymbolWindow())
            symbols->RefreshFonts();
        if (TMainForm *form = GetMainForm())
            form->setAcceptDrops(notes.dragDrop);
        (void)GetOptionsHolder().SavePendingSettings(GetSettingsFileSwitches(ProgramCommandLine()));
        RecreateDocumentCarets();
        if (notes.relayout && notes.headingsDisabled)
            for (int32_t i = 0; i < dispatcher.DocumentCount(); ++i)
                CollapsedHeadings(*dispatcher.Document(i)).ClearAll();
        if (notes.relayout)
            RelayoutAllDocuments();
        UpdateUINow();
    };
    services.restartArguments = BuildCommandLine(line);
    services.settingsFile = GetSettingsFilePath(GetSettingsFileSwitches(line));
    services.settingsLocked = line.Has(clsDontLoadSettings);
    services.portable = GetProgramLocation().portableMode;
    services.translatorMode = LanguagePackState().translatorMode;
    services.runningLanguage = LanguagePackState().languageCode;
    services.runningInterfaceScale = InterfaceScalePercent();
    services.runningUserFolder = GetProgramFolder(kUserDataFolder);
    return services;
}

bool AskProgramRestart(const OptionsDialogModel &)
{
    RestartServices services;
    services.confirm = [](const UserMessage &question) {
        return ShowMessageBox(GetUIText(question.textId), mtInformation,
                              ButtonBit(mbOK) | ButtonBit(mbCancel)) == mrOk;
    };
    services.countInstances = CountRunningInstances;
    services.arguments = BuildCommandLine(ProgramCommandLine());
    return AskRestartForConfigChange(services);
}

void CloseForRestart(bool saveSettings)
{
    if (!saveSettings)
        ProgramRunFlags().KeepSettingsFile = true;
    if (TMainForm *form = GetMainForm())
        form->close();
}

// The test copy of factory settings is the instance that started with "dls".
bool BringTestCopyForward()
{
    if (!InstanceFolder())
        return false;
    const InstanceRegistry registry(*InstanceFolder());
    const AnsiString own = InstanceSocketPath(*InstanceFolder(), InstanceRegistry::OwnId());
    for (const AnsiString &socket : registry.SocketPaths()) {
        if (socket == own || SendInstanceMessage(socket, icFactorySettings, {}).value_or(0) != 1)
            continue;
        SendInstanceMessage(socket, icBringToFront, {});
        return true;
    }
    return false;
}

bool StartTestCopy()
{
    return platform::StartDetachedProgram(platform::WideToUtf8(GetProgramLocation().programPath),
                                          {"-dls", "-dss"}, {});
}

void FactorySettings()
{
    FactorySettingsServices services;
    services.bringTestCopyForward = BringTestCopyForward;
    services.startTestCopy = StartTestCopy;
    services.countInstances = CountRunningInstances;
    if (!ShowFactorySettingsDialog(services))
        return;
    ScheduleRestart(BuildFactorySettingsCommandLine(ProgramCommandLine()));
    CloseForRestart(true);
}

} // namespace

void ReenterFullScreen()
{
    const SessionWindows *windows = RunningSessionWindows();
    if (windows == nullptr || !windows->IsFullScreen())
        return;
    ExecuteCommand(kCmdFullScreen);
    ExecuteCommand(kCmdFullScreen);
}

int32_t CountRunningInstances()
{
    if (!InstanceFolder())
        return 1;
    const InstanceRegistry registry(*InstanceFolder());
    (void)registry.AnotherInstanceRuns();
    return std::max<int32_t>(1, static_cast<int32_t>(registry.SocketPaths().size()));
}

void InstallOptionsDialogProgram(const std::optional<AnsiString> &instanceFolder)
{
    InstanceFolder() = instanceFolder;
    OptionsDialogProgram &program = GetOptionsDialogProgram();
    program.services = ProgramOptionsDialogServices;
    program.restart = AskProgramRestart;
    program.closeForRestart = CloseForRestart;
    program.addressBooks = [] { ExecuteCommand(kCmdAddressBooks); };
    program.addressBooksEnabled = [] { return IsCommandEnabled(kCmdAddressBooks); };
    program.viewBackups = [] { ExecuteCommand(kCmdViewBackups); };
}

void RemoveOptionsDialogProgram()
{
    GetOptionsDialogProgram() = OptionsDialogProgram();
    InstanceFolder().reset();
}

bool SettingsCommandCarried(TCommandId id)
{
    return id == kCmdChangeSettings || id == kCmdMoreSpellcheckOptions ||
           id == kCmdFactorySettings || id == kCmdQuickPersonalization ||
           id == kCmdDocumentFormatsTemplates;
}

bool ExecuteSettingsCommand(TCommandId id)
{
    if (id == kCmdChangeSettings)
        ShowOptionsDialog();
    else if (id == kCmdMoreSpellcheckOptions)
        ShowOptionsDialog(opSpellcheck);
    else if (id == kCmdFactorySettings)
        FactorySettings();
    else if (id == kCmdQuickPersonalization)
        RunQuickPersonalization();
    else if (id == kCmdDocumentFormatsTemplates) {
        ShowDocFormatsTemplatesDialog(DefDocTemplates());
        UpdateUINow();
    } else
        return false;
    return true;
}
