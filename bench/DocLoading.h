#pragma once
// The loop of the DOC reading benchmarks: the file given as DOC, loaded from memory through
// the real loading driver once per iteration, its bytes and pages counted.
#include "TextPages.h"

#include "document/TDoc.h"
#include "files/DocumentLoader.h"
#include "foundation/MessageBox.h"
#include "support/HeadlessDocumentHost.h"
#include "wordformats/WordFormatReaders.h"
#include "wordformats/doc/WordFormatDefaults.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

inline void LoadDocRepeatedly(benchmark::State &state, const std::string &file)
{
    const bool wasQuiet = SetMessageBoxQuiet(true);
    HeadlessDocumentHost host;
    InitWordFormatDefaults();
    RegisterWordFormatReaders();
    std::unique_ptr<TDoc> loaded;
    for (auto _ : state) {
        loaded = NewDocumentWithoutWindow();
        TDocOpeningOptions options;
        options.Init(reinterpret_cast<const uint8_t *>(file.data()),
                     static_cast<int32_t>(file.size()));
        options.Format = dfDoc;
        if (!LoadDocument(*loaded, options))
            state.SkipWithError("the DOC file did not load");
    }
    if (loaded)
        state.counters["pages"] = TextPages(*loaded);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(file.size()));
    SetMessageBoxQuiet(wasQuiet);
}
