// Writing the 10 MB prose document of the RTF reading benchmark as HTML into memory after
// it was paginated (the goal: at least 30 MB of HTML a second).
#include "PaginationTiming.h"
#include "ProseDocument.h"

#include "document/TDoc.h"
#include "files/DocumentLoader.h"
#include "files/SavingDriver.h"
#include "files/WriterRegistry.h"
#include "files/html/HtmlWriter.h"
#include "foundation/MessageBox.h"
#include "foundation/TMemory.h"

#include <benchmark/benchmark.h>

namespace {

void HtmlWriteProse(benchmark::State &state)
{
    const bool wasQuiet = SetMessageBoxQuiet(true);
    static pagination_timing::Setup &setup = *new pagination_timing::Setup;
    (void)setup;
    {
        RegisterHtmlWriter();
        auto doc = LoadProseDocument(state);
        doc->SetViewMode(vmDraft); // laid out as the writer lays it out
        PaginateAll(*doc);
        TMemory target;
        TDocSavingOptions saving;
        saving.Target = kSaveToMemory;
        saving.TargetBuffer = &target;
        saving.Format = dfText;
        saving.Range = MainTextRange(*doc);
        saving.Flags = SaveFlagCopy | SaveFlagHtml;
        int64_t bytes = 0;
        for (auto _ : state) {
            target.Clear();
            if (!SaveDocument(*doc, saving))
                state.SkipWithError("the document was not written");
            bytes += target.Size();
        }
        state.SetBytesProcessed(bytes);
        RegisterWriter(weHtml, nullptr);
    }
    SetMessageBoxQuiet(wasQuiet);
}
BENCHMARK(HtmlWriteProse)->Unit(benchmark::kMillisecond);

} // namespace
