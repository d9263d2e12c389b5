#include "app/wiring/MainWindowRun.h"

#include "app/commands/edit/ClipCommands.h"
#include "app/commands/edit/ClipboardCollection.h"
#include "app/commands/edit/RevoveZeduAtStart.h"
#include "app/commands/file/FavoriteCommands.h"
#include "app/commands/file/FileCommands.h"
#include "app/commands/file/ReloadList.h"
#include "app/commands/insert/ShowBookmarksCommand.h"
#include "app/commands/rules/DocumentCommandFacts.h"
#include "app/commands/rules/EnabledStateRules.h"
#include "app/commands/tools/OptionsDialogCommands.h"
#include "app/commands/view/ViewCommands.h"
#include "app/core/DocumentFormOf.h"
#include "app/core/EnabledRuleContext.h"
#include "app/core/MainPendingFlags.h"
#include "app/core/TCommandManager.h"
#include "app/core/UIUpdate.h"
#include "app/dialogs/DocumentFileDialogs.h"
#include "app/dialogs/TPersonalizeForm.h"
#include "app/dialogs/WritingTarget.h"
#include "app/instance/CommandLine.h"
#include "app/instance/TInstanceServer.h"
#include "app/program/ProgramHelp.h"
#include "app/program/ProgramLanguagePack.h"
#include "app/program/ProgramOptions.h"
#include "app/program/ProgramSounds.h"
#include "app/shell/MainWindowPlacement.h"
#include "app/shell/TMainForm.h"
#include "app/shell/menus/MenuStreams.h"
#include "app/shell/statusbar/ProgramNotifications.h"
#include "app/shell/statusbar/StatusBarDownloadMeter.h"
#include "app/shell/statusbar/StatusBarProgressMeter.h"
#include "app/shell/toolbars/TToolbarManager.h"
#include "app/wiring/DocumentSession.h"
#include "app/wiring/ProgramBoardPages.h"
#include "app/wiring/ProgramIdleWork.h"
#include "app/wiring/ProgramMainTimers.h"
#include "app/wiring/ProgramMenuRules.h"
#include "app/wiring/ProgramOptionOwners.h"
#include "app/wiring/ProgramTableDialogs.h"
#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "files/SaveCommands.h"
#include "forms/BrowseForFolder.h"
#include "forms/TMessageBoxForm.h"
#include "foundation/FolderPaths.h"
#include "foundation/settings/SettingsFile.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/ShortenPath.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"
#include "output/PrintDocument.h"
#include "platform/TerminationSignals.h"
#include "platform/Unicode.h"
#include "services/Favorites.h"
#include "services/clipboard/TClipboardManager.h"
#include "services/clipboard/TRevoveZedu.h"
#include "services/dialogs/TExOpenDialog.h"
#include "services/dispatcher/TDocDispatcher.h"
#include "services/files/DocumentTransfer.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStatusBar>

#include <cstdio>
#include <memory>

namespace {

// How wide a path may be in a menu list.
constexpr int32_t kMenuPathWidth = 400;

// The Window menu lists the document windows by their captions, in the order of the
// open documents that its commands count in.
std::vector<QString> WindowListCaptions()
{
    std::vector<QString> captions;
    for (TDoc *doc : OpenDocumentList()) {
        const TDocForm *form = DocumentFormOf(*doc);
        captions.push_back(form ? form->windowTitle() : QString());
    }
    return captions;
}

void OpenRecentDocument(int index)
{
    const std::vector<WideString> &recent = GetOptionsHolder().RecentDocs.Items();
    if (index >= 0 && index < static_cast<int>(recent.size()))
        GetDocDispatcher().OpenDocument(WideString(recent[index]), dfDetect, ofDefault);
}

QString FitToMenuPathWidth(const QString &path)
{
    const QFontMetrics metrics(QApplication::font("QMenu"));
    const auto measure = [&metrics](std::u16string_view text) {
        return metrics.horizontalAdvance(
            QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    };
    return QString::fromStdU16String(
        ShortenPathToWidth(path.toStdU16String(), measure, kMenuPathWidth, true));
}

// The recent documents and favourites from the options and the favourites folder, the
// window list of the open documents, paths fitted to the menu's width.
class ProgramMenuLists final : public RecentDocumentsSource,
                               public FavoritesMenuSource,
                               public WindowListSource,
                               public MenuWidthFitting
{
public:
    std::vector<WideString> RecentFiles() override { return GetOptionsHolder().RecentDocs.Items(); }
    void OpenRecentDocument(int index) override { ::OpenRecentDocument(index); }
    std::vector<WideString> Favorites() override { return FavoritesMenuEntries(); }
    WideString FavoritesFolder() override { return ::FavoritesFolder(); }
    void OpenFavorite(const WideString &link) override { ::OpenFavorite(link); }
    std::vector<QString> WindowCaptions() override { return WindowListCaptions(); }
    int ActiveWindowIndex() override { return OpenDocumentIndex(GetActiveDocument()); }
    QString FitToMenuWidth(const QString &text) override { return FitToMenuPathWidth(text); }
};

TMainFormHooks ProgramHooks(ProgramMainTimers &timers)
{
    const TCommandLine &line = ProgramCommandLine();
    TMainFormHooks hooks;
    hooks.printMode = line.startMode == smPrintFiles;
    hooks.factorySettings = line.Has(clsDontLoadSettings);
    static ProgramIdleWork idleWork;
    hooks.idle = idleWork.Services();
    static ProgramMenuLists menuLists;
    hooks.dynamicMenus = {&menuLists, &menuLists, &menuLists, &menuLists};
    hooks.openDocuments = OpenDocumentList;
    hooks.activeDocument = GetActiveDocument;
    hooks.closeDocument = CloseDocumentAfterQuery;
    hooks.saveCopyAs = [](TDoc &doc, const WideString &path) {
        return static_cast<bool>(SaveAsFile(doc, path, false));
    };
    hooks.timers = timers.Services();
    hooks.closingAll = RememberOpenDocumentsAtExit;
    hooks.revoveZeduShownAtExit = RememberRevoveZeduWindow;
    hooks.clipboardHistory = ClipboardHistoryCaptions;
    hooks.pasteClipboardHistoryItem = PasteClipboardHistoryItem;
    hooks.insertClip = [](const WideString &path) { InsertClipFile(path); };
    hooks.afterStart = OfferQuickPersonalization;
    hooks.statusBarDialogs.showBookmarks = [](TDoc &doc, TPoint at) { ShowBookmarks(doc, at); };
    hooks.statusBarDialogs.writingTarget = RunWritingTargetDialog;
    return hooks;
}

// The loop ends as after a close whose query passed; no document asks to be saved, as
// nobody may be there to answer.
void EndBySignal()
{
    ProgramRunFlags().Terminating = true;
    QCoreApplication::exit(0);
}

// A bank that cannot be written at exit is reported where the user may still see it.
void SaveRevoveZeduAtExit()
{
    if (ClipboardManagerSlot().Installed() && !GetClipboardManager().SaveRevoveZedu(false))
        std::fprintf(stderr, "Cannot write \"%s\".\n",
                     platform::WideToUtf8(GetRevoveZeduFileName()).c_str());
}

void SaveSettingsAtExit()
{
    if (ProgramRunFlags().KeepSettingsFile)
        return;
    StoreSearchSettings();
    const Status saved =
        GetOptionsHolder().SaveSettings(GetSettingsFileSwitches(ProgramCommandLine()));
    // The window is closed, or the user is gone: no message box.
    if (!saved)
        ReportWithoutWindow(saved.message());
}

// Start mode 2: every document named on the command line is printed, and the program ends;
// a request to end stops the run at the page being printed.
void PrintStartupDocuments(TDocDispatcher &dispatcher, const TCommandLine &line)
{
    const PrintRequest request{platform::WideToUtf8(line.printer), line.Has(clsNoPrintDialog)};
    std::vector<TDoc *> docs;
    for (int32_t i = 0; i < dispatcher.DocumentCount(); ++i)
        docs.push_back(dispatcher.Document(i));
    ShowHiddenWhiteSpace();
    for (TDoc *doc : docs) {
        if (platform::TerminationSignals::Arrived())
            return;
        doc->ActivateWindow();
        PrintDocument(*doc, request);
    }
}

} // namespace

void ReportWithoutWindow(const UserMessage &failure)
{
    std::vector<AnsiString> args;
    for (const WideString &arg : failure.args)
        args.push_back(platform::WideToUtf8(arg));
    std::fprintf(stderr, "%s\n", FormatUIText(failure.textId, args).c_str());
}

int RunMainWindow(const std::optional<AnsiString> &instanceFolder)
{
    // From here a request to end arrives as a call and ends the loop, whose end runs the
    // same shutdown as closing the window; before, it ended the process as it stood.
    platform::TerminationSignals endRequests([](int) { EndBySignal(); });
    RegisterBuiltInMenus();
    RegisterProgramBoardPages();
    DocumentCommandFacts facts;
    CommandServiceSlots commandServices(facts);
    InstallEnabledStateRules(GetCommandManager());
    InstallDocumentCommands();
    QtDocumentFileDialogs dialogs;
    DesktopMailLauncher mail;
    ScopedService<MailLauncher> installedMail(MailLauncherSlot(), mail);
    InstallFolderBrowser([](QWidget *owner, const char *prompt, const WideString &start) {
        return BrowseForFolderDialog(owner, QString::fromUtf8(prompt), start);
    });
    ProgramTableDialogs tableDialogs;
    ProgramToolbarManager toolbars;
    ProgramMainTimers timers;
    const TCommandLine &line = ProgramCommandLine();
    int exitCode = 0;
    ProgramSounds sounds;
    ScopedService<EventSoundPlayer> installedSoundPlayer(EventSoundSlot(), sounds.Manager());
    ScopedService<ProgramEventSink> installedEventSink(ProgramEventSlot(), sounds.Events());
    ScopedService<HelpTopics> installedHelp(HelpTopicsSlot(), GetHelpManager());
    ProgramMenuBinding menuBinding;
    ScopedService<MenuBindingSource> installedMenuBinding(MenuBindingSourceSlot(), menuBinding);
    {
        TMainForm form(ProgramHooks(timers));
        form.BuildMenus();
        DocumentSession session(form.DocumentArea(), *form.statusBar(), dialogs);
        session.Hosts().SetFullScreenFrame([&form](bool on) { form.SetFullScreen(on); });
        StatusBarDownloadMeter downloadMeter(*form.statusBar());
        ScopedService<TStatusBarDownloadProgress> installedDownloadMeter(
            StatusBarDownloadProgressSlot(), downloadMeter);
        StatusBarProgressMeter progressMeter;
        ScopedService<OperationProgress> installedProgressMeter(OperationProgressSlot(),
                                                                progressMeter);
        session.Dispatcher().Startup = StartupDocumentsOf(line);
        InstallProgramOptionOwners([&form] { return form.Placement(); }, CurrentScreenLayout);
        InstallOptionsDialogProgram(instanceFolder);
        GetOptionsHolder().ReadSettings();
        TakeReloadList(session.Dispatcher().Startup);
        ReadSearchSettings();
        KeepLanguageInEffect();
        ApplyOptionsToLayers();
        ApplyToolbarIconSize();
        ApplyGuiColorScheme();
        std::unique_ptr<TInstanceServer> server;
        if (instanceFolder) {
            server = std::make_unique<TInstanceServer>(*instanceFolder);
            server->Listen([&form](uint32_t code, const AnsiString &payload) {
                return form.AnswerInstanceMessage(code, payload);
            });
        }
        const TMainWindowPlacement placement =
            ReadMainWindowPlacement(GetSettingsStore(), CurrentScreenLayout(),
                                    line.Has(clsMaximized), line.Has(clsRestored));
        // A run started to print on a named printer leaves found copies to an ordinary start.
        if (!line.Has(clsPrintTo))
            session.Dispatcher().FindSafeCopies();
        form.PostAfterStart();
        UpdateUINow();
        form.ShowPlaced(placement);
        session.Dispatcher().OpenStartupDocuments();
        RequestRevoveZeduAtStart();
        RequestUIUpdate();
        if (line.startMode == smPrintFiles)
            PrintStartupDocuments(session.Dispatcher(), line);
        else if (!endRequests.Arrived())
            exitCode = QApplication::exec();
        FinishUpdateCheck();
        SaveRevoveZeduAtExit();
        SaveSettingsAtExit();
        RemoveOptionsDialogProgram();
        RemoveProgramOptionOwners();
    }
    return exitCode;
}
