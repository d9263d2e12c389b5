// A long document as a person meets it: about 200 pages of prose saved as DOCX by our own
// writer, opened from that package (read and paginated), every page painted, every screen
// of it painted by the document window's own painting as scrolling shows it, and typing at
// its end with the last page painted after each character, as the window repaints the
// caret's page. Goals: opening and painting every page each under a second, one typed
// character under a millisecond.
#include "PaginationTiming.h"
#include "ProseRtf.h"

#include "document/OperationDispatcher.h"
#include "document/TDocFormat.h"
#include "document/selection/SelectionFormats.h"
#include "docwindow/DocumentLayoutPainting.h"
#include "editing/text/TextOperationHandlers.h"
#include "editing/text/Typing.h"
#include "files/DocumentLoader.h"
#include "files/SavingDriver.h"
#include "foundation/MessageBox.h"
#include "foundation/TMemory.h"
#include "layout/PageArrangement.h"
#include "layout/PagePainter.h"
#include "platform/DeviceContext.h"
#include "platform/Region.h"
#include "platform/Unicode.h"
#include "support/QuietDocumentWindow.h"
#include "support/SelectionStateFollowUps.h"
#include "wordformats/WordFormatReaders.h"
#include "wordformats/WordFormatWriters.h"

#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// About 5,000 bytes of prose RTF a page.
constexpr size_t kTwoHundredPagesRtf = 1000 * 1024;
constexpr int32_t kTypedChars = 200;
// A document window's text area on a common screen, in pixels.
constexpr int32_t kWindowWidth = 1200;
constexpr int32_t kWindowHeight = 800;

struct LongDocumentSetup
{
    LongDocumentSetup()
    {
        SetMessageBoxQuiet(true);
        RegisterWordFormatReaders();
        RegisterWordFormatWriters();
        RegisterTextOperations();
    }
    pagination_timing::Setup program;
    SelectionStateFollowUps followUps;
};

LongDocumentSetup &Setup()
{
    static LongDocumentSetup &setup = *new LongDocumentSetup;
    return setup;
}

// The prose written as DOCX by our own writer, once; the package's path, empty when it
// could not be written.
const std::string &LongDocx()
{
    static QTemporaryDir folder;
    static const std::string file = [] {
        const std::string rtf = MakeProseRtf(kTwoHundredPagesRtf);
        auto doc = NewDocumentWithoutWindow();
        TDocOpeningOptions opening;
        opening.Init(reinterpret_cast<const uint8_t *>(rtf.data()), int32_t(rtf.size()));
        if (!folder.isValid() || !LoadDocument(*doc, opening))
            return std::string();
        TDocSavingOptions saving;
        saving.Format = dfDocx;
        saving.FileName = folder.filePath("long.docx").toStdU16String();
        saving.Range = MainTextRange(*doc);
        saving.Flags = SaveFlagCopy;
        if (!SaveDocument(*doc, saving))
            return std::string();
        return platform::WideToUtf8(saving.FileName);
    }();
    return file;
}

// Into a document with or without a window.
std::unique_ptr<TDoc> OpenLongDocx(std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow())
{
    const std::string &docx = LongDocx();
    TDocOpeningOptions options;
    options.FileName = platform::Utf8ToWide(docx);
    options.Format = dfDetect;
    if (docx.empty() || !LoadDocument(*doc, options))
        return nullptr;
    PaginateAll(*doc);
    return doc;
}

void OpenLongDocument(benchmark::State &state)
{
    Setup();
    int32_t pages = 0;
    for (auto _ : state) {
        std::unique_ptr<TDoc> doc = OpenLongDocx();
        if (!doc) {
            state.SkipWithError("the long document did not open");
            return;
        }
        pages = PageCount(*doc);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(OpenLongDocument)->Unit(benchmark::kMillisecond);

void PaintEveryPage(benchmark::State &state)
{
    Setup();
    std::unique_ptr<TDoc> doc = OpenLongDocx();
    if (!doc) {
        state.SkipWithError("the long document did not open");
        return;
    }
    QImage page;
    const int32_t pages = PageCount(*doc);
    for (auto _ : state)
        for (int32_t i = 0; i < pages; ++i)
            benchmark::DoNotOptimize(PaintPageImage(*doc, i, page));
    state.counters["pages"] = pages;
}
BENCHMARK(PaintEveryPage)->Unit(benchmark::kMillisecond);

// Counter screens_per_s: window's worths of the document painted into the window's own
// surface, scrolled a screen at a time from the top to the end.
void PaintEveryScreenOfTheWindow(benchmark::State &state)
{
    Setup();
    // As a document opens in a window of that size: its pages arranged one under another.
    WindowedDocumentHost windows(kWindowWidth, kWindowHeight);
    std::unique_ptr<TDoc> doc = OpenLongDocx(NewDocumentWithWindow());
    if (!doc) {
        state.SkipWithError("the long document did not open");
        return;
    }
    ArrangePages(*doc);
    DocumentLayoutPainting painting;
    QImage surface(kWindowWidth, kWindowHeight, QImage::Format_RGB32);
    platform::DeviceContext dc(surface);
    const TRect textArea{0, 0, kWindowWidth, kWindowHeight};
    const platform::Region whole(platform::PixelRect{0, 0, kWindowWidth, kWindowHeight});
    const int32_t screens = painting.ContentHeight(*doc) / kWindowHeight + 1;
    for (auto _ : state)
        for (int32_t screen = 0; screen < screens; ++screen) {
            doc->ScrollToVertical(screen * kWindowHeight);
            painting.Paint(*doc, dc, whole, textArea);
        }
    state.counters["screens"] = screens;
    state.counters["screens_per_s"] =
        benchmark::Counter(screens, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(PaintEveryScreenOfTheWindow)->Unit(benchmark::kMillisecond);

// Counters us_per_char: one character typed and its page painted; us_typing_per_char: the
// typing alone.
void TypeAtTheEnd(benchmark::State &state)
{
    using Clock = std::chrono::steady_clock;
    LongDocumentSetup &setup = Setup();
    std::unique_ptr<TDoc> doc = OpenLongDocx();
    if (!doc) {
        state.SkipWithError("the long document did not open");
        return;
    }
    SetPosBeforeParMark(*doc, doc->Caret, doc->ParagraphCount() - 1);
    setup.followUps.UpdateSelectionState(*doc);
    QImage page;
    TMemory typed;
    double perChar = 0;
    double typingPerChar = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        Clock::duration typing{};
        for (int32_t i = 0; i < kTypedChars; ++i) {
            typed.Clear();
            typed.AppendWord(i % 6 == 5 ? u' ' : char16_t(u'a' + i % 26));
            const auto typingStart = Clock::now();
            Perform(*doc, TTypeTextRequest{&typed});
            typing += Clock::now() - typingStart;
            PaintPageImage(*doc, PageCount(*doc) - 1, page);
        }
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        perChar = elapsed.count() * 1e6 / kTypedChars;
        typingPerChar = std::chrono::duration<double>(typing).count() * 1e6 / kTypedChars;
    }
    state.counters["us_per_char"] = perChar;
    state.counters["us_typing_per_char"] = typingPerChar;
}
BENCHMARK(TypeAtTheEnd)->Unit(benchmark::kMillisecond);

} // namespace
