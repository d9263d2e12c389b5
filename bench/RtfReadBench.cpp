// Reading RTF: a 10 MB document of plain formatted prose, loaded from memory through the
// real loading driver.
#include "ProseRtf.h"

#include "document/TDoc.h"
#include "files/DocumentLoader.h"
#include "foundation/MessageBox.h"
#include "support/HeadlessDocumentHost.h"

#include <benchmark/benchmark.h>

namespace {

// Each round loads the same bytes into a new document, and freeing that document falls inside the
// timing too.
void RtfReadProse(benchmark::State &state)
{
    const bool wasQuiet = SetMessageBoxQuiet(true);
    HeadlessDocumentHost host;
    // Built once ahead of the loop, so generating the prose is not timed.
    const std::string rtf = MakeProseRtf(kProseRtfSize);
    for (auto _ : state) {
        auto doc = NewDocumentWithoutWindow();
        TDocOpeningOptions options;
        options.Init(reinterpret_cast<const uint8_t *>(rtf.data()),
                     static_cast<int32_t>(rtf.size()));
        if (!LoadDocument(*doc, options))
            state.SkipWithError("the document did not load");
        benchmark::DoNotOptimize(doc->MainCount());
    }
    // The rate is in bytes of RTF, control words included, not in characters of the loaded text.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(rtf.size()));
    SetMessageBoxQuiet(wasQuiet);
}
BENCHMARK(RtfReadProse)->Unit(benchmark::kMillisecond);

} // namespace
