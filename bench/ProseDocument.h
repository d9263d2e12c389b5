#pragma once
// The prose RTF loaded into a document without a window: the saving benchmarks' input.
#include "ProseRtf.h"

#include "document/TDoc.h"
#include "files/DocumentLoader.h"

#include <benchmark/benchmark.h>

#include <memory>

inline std::unique_ptr<TDoc> LoadProseDocument(benchmark::State &state)
{
    const std::string rtf = MakeProseRtf(kProseRtfSize);
    auto doc = NewDocumentWithoutWindow();
    TDocOpeningOptions opening;
    opening.Init(reinterpret_cast<const uint8_t *>(rtf.data()), static_cast<int32_t>(rtf.size()));
    if (!LoadDocument(*doc, opening))
        state.SkipWithError("the document did not load");
    return doc;
}
