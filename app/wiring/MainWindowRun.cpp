#include "app/wiring/MainWindowRun.h"

#include "app/commands/edit/RevoveZeduAtStart.h"
#include "app/commands/view/ViewCommands.h"
#include "app/core/MainPendingFlags.h"
#include "app/core/UIUpdate.h"
#include "app/instance/CommandLine.h"
#include "app/program/ProgramOptions.h"
#include "app/shell/MainWindowPlacement.h"
#include "app/shell/TMainForm.h"
#include "app/shell/statusbar/ProgramNotifications.h"
#include "app/wiring/DocumentSession.h"
#include "app/wiring/ProgramComposition.h"
#include "document/TDoc.h"
#include "foundation/settings/SettingsFile.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/TextArgs.h"
#include "output/PrintDocument.h"
#include "platform/TerminationSignals.h"
#include "platform/Unicode.h"
#include "services/clipboard/TClipboardManager.h"
#include "services/clipboard/TRevoveZedu.h"
#include "services/dispatcher/TDocDispatcher.h"

#include <QApplication>

#include <cstdio>

namespace {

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

// Shows the window where the settings put it, with the start-up's documents.
void ShowMainWindow(TMainForm &form, TDocDispatcher &dispatcher, const TCommandLine &line)
{
    const TMainWindowPlacement placement = ReadMainWindowPlacement(
        GetSettingsStore(), CurrentScreenLayout(), line.Has(clsMaximized), line.Has(clsRestored));
    // A run started to print on a named printer leaves found copies to an ordinary start.
    if (!line.Has(clsPrintTo))
        dispatcher.FindSafeCopies();
    form.PostAfterStart();
    UpdateUINow();
    form.ShowPlaced(placement);
    dispatcher.OpenStartupDocuments();
    RequestRevoveZeduAtStart();
    RequestUIUpdate();
}

} // namespace

void ReportWithoutWindow(const UserMessage &failure)
{
    std::vector<AnsiString> args;
    for (const WideString &arg : failure.args)
        args.push_back(platform::WideToUtf8(arg));
    std::fprintf(stderr, "%s\n", FormatUIText(failure.textId, args).c_str());
}

int RunMainWindow(ProgramComposition &composition)
{
    const TCommandLine &line = ProgramCommandLine();
    TDocDispatcher &dispatcher = composition.Session().Dispatcher();
    ShowMainWindow(composition.MainForm(), dispatcher, line);
    int exitCode = 0;
    if (line.startMode == smPrintFiles)
        PrintStartupDocuments(dispatcher, line);
    else if (!composition.EndRequested())
        exitCode = QApplication::exec();
    FinishUpdateCheck();
    SaveRevoveZeduAtExit();
    SaveSettingsAtExit();
    return exitCode;
}
