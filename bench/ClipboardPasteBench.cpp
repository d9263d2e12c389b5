// Pasting the 10 MB prose document of the RTF reading benchmark from the clipboard into an
// empty document, against loading the same bytes: the paste loads them into a temporary
// document and moves that in, and should take at most 1.5 times the load.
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

void RtfPasteProse(benchmark::State &state)
{
    const bool wasQuiet = SetMessageBoxQuiet(true);
    EnsureHeadlessApplication();
    SetScreenDpi(96);
    HeadlessDocumentHost host;
    DocumentEditingAnswers editing;
    ScopedDocumentEditing installedEditing(editing);
    QuietPageLayout layout;
    SelectionStateFollowUps followUps;
    RegisterTextOperations();
    RegisterPasteOperation();
    FilePasteLoaders loaders;
    ScopedService<PasteLoaders> installedLoaders(PasteLoadersSlot(), loaders);
    platform::SystemClipboard system(QGuiApplication::clipboard());
    TClipboardManager clipboard(system);
    ScopedService<ClipboardSource> installedClipboard(ClipboardSourceSlot(), clipboard);

    const std::string rtf = MakeProseRtf(kProseRtfSize);
    auto *offer = new QMimeData;
    offer->setData("text/rtf", QByteArray::fromStdString(rtf));
    QGuiApplication::clipboard()->setMimeData(offer);
    for (auto _ : state) {
        auto doc = NewDocumentWithoutWindow();
        doc->InitNewDocument();
        TPasteData data;
        Perform(*doc, TPasteRequest{data});
        if (doc->MainCount() < 2)
            state.SkipWithError("nothing was pasted");
        benchmark::DoNotOptimize(doc->MainCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(rtf.size()));
    SetMessageBoxQuiet(wasQuiet);
}
BENCHMARK(RtfPasteProse)->Unit(benchmark::kMillisecond);

} // namespace
