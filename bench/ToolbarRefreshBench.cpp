// The tool band's refresh, run at every interface refresh: UpdateAllBars over the default
// toolbars of the tool-band style (enabled and checked states, undo hints and the combo
// boxes' values) with a 100-page document open and active. The goal is under 2 ms a call.
#include "ProseRtf.h"

#include "app/commands/rules/DocumentCommandFacts.h"
#include "app/commands/rules/EnabledStateRules.h"
#include "app/core/TCommandManager.h"
#include "app/dialogs/DocumentFileDialogs.h"
#include "app/shell/toolbars/TCommandBarBand.h"
#include "app/shell/toolbars/TToolbarManager.h"
#include "app/wiring/CompositionRoot.h"
#include "app/wiring/DocumentSession.h"
#include "foundation/ScreenUnits.h"
#include "foundation/UtilsStartUp.h"
#include "platform/Unicode.h"
#include "support/HeadlessApplication.h"

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QStatusBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <optional>

namespace {

// A little over 100 pages of formatted prose at 12 points.
constexpr size_t kFixtureBytes = 360 * 1024;

// Answers the file dialogs without a user: opening gets the one path given at construction, while
// saving and the other file choice report a cancel. The open command can therefore run unattended.
class OpenOneFile : public DocumentFileDialogs
{
public:
    explicit OpenOneFile(WideString path) : path_(std::move(path)) {}
    bool ChooseFilesToOpen(const WideString &, TOpenDialogChoice &choice) override
    {
        choice.Files = {path_};
        return true;
    }
    bool ChooseSaveName(TSaveDialogRequest &) override { return false; }
    bool ChooseFile(const AnsiString &, const WideString &, WideString &) override { return false; }

private:
    WideString path_;
};

void BM_UpdateAllBars(benchmark::State &state)
{
    EnsureHeadlessApplication();
    SetScreenDpi(96);
    UtilsStartUp();
    StartDocumentUnit();
    // Declared before the session's block, so the folder and the RTF file in it are deleted only
    // after the session has ended.
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("prose.rtf"));
    {
        // The block closes the file, which writes out what is buffered, before the open command
        // reads it.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray::fromStdString(MakeProseRtf(kFixtureBytes)));
    }
    CreateCommandManager();
    DocumentCommandFacts facts;
    // Held in an optional so that it can be ended by hand below, before the command manager is
    // freed; a plain local would live on to the end of the function.
    std::optional<CommandServiceSlots> serviceSlots(std::in_place, facts);
    InstallEnabledStateRules(GetCommandManager());
    InstallDocumentCommands();
    QMdiArea area;
    QStatusBar statusBar;
    area.resize(1200, 800);
    OpenOneFile dialogs(path.toStdU16String());
    {
        // Everything that uses the open document lives in this block. The band, the toolbar
        // manager and the session are destroyed at its end, in that order, while the command
        // manager and the services still exist.
        DocumentSession session(area, statusBar, dialogs);
        ExecuteCommand(kCmdOpenDocument);
        TToolbarManager manager({1920, 96});
        TCommandBarBand band(nullptr);
        band.BuildBars(manager.CurrentSettings(), bpTop);
        band.Visible = DefaultBandMask(tsToolBands);
        // The bars are built and the visible ones chosen before the thickness is read; the band is
        // then arranged at its final width of 1600.
        band.resize(1600, band.Thickness());
        band.show();
        band.ArrangeBars(false);
        // Pushes the current target document once more, so it is set explicitly for the whole
        // loop. The pop after the loop balances it and has to come before the session ends.
        GetCommandManager().PushCommandTargetDoc(GetCommandManager().GetCommandTargetDoc());
        for (auto _ : state)
            band.UpdateAllBars();
        GetCommandManager().PopCommandTargetDoc();
    }
    serviceSlots.reset();
    FreeCommandManager();
    StopDocumentUnit();
    UtilsShutDown();
}
BENCHMARK(BM_UpdateAllBars)->Unit(benchmark::kMicrosecond);

} // namespace
