// Printing a long prose document into a PDF file through the whole print run, loading
// included: the document of the RTF reading benchmark cut to about 680 US Letter pages,
// loaded, laid out, confirmed in the dialog and printed at 600 pixels per inch. Goal: at
// least 150 pages per second ("pages/s").
#include "ProseRtf.h"

#include "document/TDoc.h"
#include "files/DocumentLoader.h"
#include "foundation/MessageBox.h"
#include "foundation/ScreenUnits.h"
#include "foundation/UtilsStartUp.h"
#include "foundation/fonts/TFontManager.h"
#include "layout/Pagination.h"
#include "output/PrintDocument.h"
#include "output/PrintUi.h"
#include "output/dialogs/PrintDialogModel.h"
#include "output/dialogs/PrintDialogQuestionBoxes.h"
#include "support/HeadlessApplication.h"
#include "support/HeadlessDocumentHost.h"
#include "support/HeadlessDocumentServices.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// About 680 US Letter pages of 12-point prose.
constexpr size_t kPrintedProseSize = 3400 * 1024;

// The dialog confirmed with the "PDF file" printer, the file written into a folder.
class ConfirmingPrintUi : public PrintUi
{
public:
    explicit ConfirmingPrintUi(WideString file) : file_(std::move(file)) {}

    bool RunPrintDialog(PrintDialogModel &dialog) override
    {
        dialog.PrinterIndex = int32_t(dialog.Printers().size()) - 1;
        return dialog.OkClick(PrintDialogQuestionBoxes());
    }
    bool RunTwoSidedWizard(TwoSidedWizardModel &) override { return false; }
    bool ShowTwoSidedStep(const AnsiString &, int32_t, uint8_t, const TTwoSidedOptions &) override
    {
        return false;
    }
    std::optional<WideString> AskPdfFileName(const WideString &) override { return file_; }
    void BeginProgress(int32_t, const WideString &) override {}
    void SetProgress(int32_t) override {}
    void EndProgress() override {}
    void SetMainWindowEnabled(bool) override {}

private:
    WideString file_;
};

void PrintProseToPdf(benchmark::State &state)
{
    const bool wasQuiet = SetMessageBoxQuiet(true);
    EnsureHeadlessApplication();
    const bool started = !FontManagerExists();
    if (started)
        UtilsStartUp();
    SetScreenDpi(96);
    QTemporaryDir folder;
    ConfirmingPrintUi ui(folder.filePath("prose.pdf").toStdU16String());
    ScopedService<PrintUi> installedUi(PrintUiSlot(), ui);
    const std::string rtf = MakeProseRtf(kPrintedProseSize);
    int64_t pages = 0;
    {
        HeadlessDocumentHost host;
        HeadlessDocumentServices services;
        for (auto _ : state) {
            auto doc = NewDocumentWithoutWindow();
            TDocOpeningOptions options;
            options.Init(reinterpret_cast<const uint8_t *>(rtf.data()),
                         static_cast<int32_t>(rtf.size()));
            if (!LoadDocument(*doc, options)) {
                state.SkipWithError("the document did not load");
                break;
            }
            PrintDocument(*doc);
            pages += PageCount(*doc);
        }
    }
    state.counters["pages"] = double(pages) / double(std::max<int64_t>(1, state.iterations()));
    state.counters["pages/s"] = benchmark::Counter(double(pages), benchmark::Counter::kIsRate);
    if (started)
        UtilsShutDown();
    SetMessageBoxQuiet(wasQuiet);
}
BENCHMARK(PrintProseToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
