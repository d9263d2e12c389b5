// Pasting the 10 MB prose document of the RTF reading benchmark from the clipboard into an
// empty document, beside loading the same bytes in the same host: the paste loads them into
// a temporary document and moves that in, and should take at most 1.5 times the load.
#include "ProseRtf.h"

#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "editing/DocumentEditingAnswers.h"
#include "editing/paste/Paste.h"
#include "editing/text/TextOperationHandlers.h"
#include "files/DocumentLoader.h"
#include "files/FilePasteLoaders.h"
#include "foundation/MessageBox.h"
#include "foundation/ScreenUnits.h"
#include "services/clipboard/TClipboardManager.h"
#include "support/HeadlessApplication.h"
#include "support/HeadlessDocumentHost.h"
#include "support/QuietPageLayout.h"
#include "support/SelectionStateFollowUps.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <benchmark/benchmark.h>

namespace {

// Message boxes stay quiet for the host's lifetime, on a headless screen of 96 dpi.
class QuietScreen
{
public:
    QuietScreen()
    {
        EnsureHeadlessApplication();
        SetScreenDpi(96);
    }
    ~QuietScreen() { SetMessageBoxQuiet(wasQuiet_); }
    QuietScreen(const QuietScreen &) = delete;
    QuietScreen &operator=(const QuietScreen &) = delete;

private:
    bool wasQuiet_ = SetMessageBoxQuiet(true);
};

// The program's paste path around a document without a window, with the prose offered on
// the clipboard as RTF.
class PasteHost
{
public:
    PasteHost()
    {
        RegisterTextOperations();
        RegisterPasteOperation();
        auto *offer = new QMimeData;
        offer->setData("text/rtf", QByteArray::fromStdString(rtf_));
        QGuiApplication::clipboard()->setMimeData(offer);
    }
    PasteHost(const PasteHost &) = delete;
    PasteHost &operator=(const PasteHost &) = delete;

    const std::string &Rtf() const { return rtf_; }

private:
    QuietScreen screen_;
    HeadlessDocumentHost host_;
    DocumentEditingAnswers editing_;
    ScopedDocumentEditing installedEditing_{editing_};
    QuietPageLayout layout_;
    SelectionStateFollowUps followUps_;
    FilePasteLoaders loaders_;
    ScopedService<PasteLoaders> installedLoaders_{PasteLoadersSlot(), loaders_};
    platform::SystemClipboard system_{QGuiApplication::clipboard()};
    TClipboardManager clipboard_{system_};
    ScopedService<ClipboardSource> installedClipboard_{ClipboardSourceSlot(), clipboard_};
    std::string rtf_ = MakeProseRtf(kProseRtfSize);
};

void SetBytes(benchmark::State &state, const std::string &bytes)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(bytes.size()));
}

// The yardstick of the paste: the same bytes loaded as a document in the same host.
void RtfLoadProseForPaste(benchmark::State &state)
{
    PasteHost paste;
    for (auto _ : state) {
        auto doc = NewDocumentWithoutWindow();
        TDocOpeningOptions options;
        options.Init(reinterpret_cast<const uint8_t *>(paste.Rtf().data()),
                     static_cast<int32_t>(paste.Rtf().size()));
        if (!LoadDocument(*doc, options))
            state.SkipWithError("the document did not load");
        benchmark::DoNotOptimize(doc->MainCount());
    }
    SetBytes(state, paste.Rtf());
}
BENCHMARK(RtfLoadProseForPaste)->Unit(benchmark::kMillisecond);

void RtfPasteProse(benchmark::State &state)
{
    PasteHost paste;
    for (auto _ : state) {
        auto doc = NewDocumentWithoutWindow();
        doc->InitNewDocument();
        TPasteData data;
        Perform(*doc, TPasteRequest{data});
        if (doc->MainCount() < 2)
            state.SkipWithError("nothing was pasted");
        benchmark::DoNotOptimize(doc->MainCount());
    }
    SetBytes(state, paste.Rtf());
}
BENCHMARK(RtfPasteProse)->Unit(benchmark::kMillisecond);

} // namespace
