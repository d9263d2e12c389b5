#pragma once
// The loop of the DOC reading benchmarks: the file given as DOC, loaded from memory through
// the real loading driver once per iteration, its bytes counted.
#include "document/TDoc.h"
#include "files/DocumentLoader.h"
#include "foundation/MessageBox.h"
#include "support/HeadlessDocumentHost.h"
#include "wordformats/WordFormatReaders.h"
#include "wordformats/doc/WordFormatDefaults.h"

#include <benchmark/benchmark.h>

#include <string>

inline void LoadDocRepeatedly(benchmark::State &state, const std::string &file)
{
    const bool wasQuiet = SetMessageBoxQuiet(true);
    HeadlessDocumentHost host;
    InitWordFormatDefaults();
    RegisterWordFormatReaders();
    for (auto _ : state) {
        auto doc = NewDocumentWithoutWindow();
        TDocOpeningOptions options;
        options.Init(reinterpret_cast<const uint8_t *>(file.data()),
                     static_cast<int32_t>(file.size()));
        options.Format = dfDoc;
        if (!LoadDocument(*doc, options))
            state.SkipWithError("the DOC file did not load");
        else
            benchmark::DoNotOptimize(doc->MainCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(file.size()));
    SetMessageBoxQuiet(wasQuiet);
}
