// Exporting a 1 MB prose document as an ePub, against loading and laying out the same RTF
// (the goal: the export takes at most twice as long as loading and laying out).
#include "PaginationTiming.h"
#include "ProseRtf.h"

#include "document/TDoc.h"
#include "files/DocumentLoader.h"
#include "foundation/MessageBox.h"
#include "foundation/TempFiles.h"
#include "output/EpubWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

constexpr size_t kEpubProseSize = 1024 * 1024;

std::unique_ptr<TDoc> LoadProse(const std::string &rtf)
{
    auto doc = NewDocumentWithoutWindow();
    TDocOpeningOptions opening;
    opening.Init(reinterpret_cast<const uint8_t *>(rtf.data()), static_cast<int32_t>(rtf.size()));
    if (!LoadDocument(*doc, opening))
        return nullptr;
    return doc;
}

void EpubLoadAndLayoutProse(benchmark::State &state)
{
    const bool wasQuiet = SetMessageBoxQuiet(true);
    static pagination_timing::Setup &setup = *new pagination_timing::Setup;
    (void)setup;
    const std::string rtf = MakeProseRtf(kEpubProseSize);
    for (auto _ : state) {
        auto doc = LoadProse(rtf);
        if (!doc) {
            state.SkipWithError("the document did not load");
            break;
        }
        PaginateAll(*doc);
    }
    SetMessageBoxQuiet(wasQuiet);
}
BENCHMARK(EpubLoadAndLayoutProse)->Unit(benchmark::kMillisecond);

// draft: the document shows the draft view already, as the writer lays it out (the HTML
// writing benchmark does the same); otherwise the export enters and leaves it each time.
void EpubExportProse(benchmark::State &state)
{
    const bool draft = state.range(0) != 0;
    const bool wasQuiet = SetMessageBoxQuiet(true);
    static pagination_timing::Setup &setup = *new pagination_timing::Setup;
    (void)setup;
    auto doc = LoadProse(MakeProseRtf(kEpubProseSize));
    if (!doc) {
        state.SkipWithError("the document did not load");
        SetMessageBoxQuiet(wasQuiet);
        return;
    }
    if (draft)
        doc->SetViewMode(vmDraft);
    PaginateAll(*doc);
    const WideString path = MakeTempFileName(u".epub");
    TEbookInfo info;
    info.Title = u"Prose";
    TEpubRunFacts facts;
    for (auto _ : state)
        if (!ExportDocumentAsEpub(*doc, path, info, &facts))
            state.SkipWithError("the package was not written");
    state.counters["runs"] = facts.Runs;
    state.counters["largest"] = static_cast<double>(facts.LargestSize);
    std::error_code error;
    std::filesystem::remove(std::filesystem::path(std::u16string(path)), error);
    SetMessageBoxQuiet(wasQuiet);
}
BENCHMARK(EpubExportProse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
