// Reading RTF: a 10 MB document of plain formatted prose, loaded from memory through the
// real loading driver.
#include "document/TDoc.h"
#include "files/DocumentLoader.h"
#include "foundation/MessageBox.h"
#include "support/HeadlessDocumentHost.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

std::string MakeProse(size_t size)
{
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times "
                      "New Roman;}{\\f1\\fswiss\\fcharset0 Arial;}}\\uc1\\pard\\f0\\fs24 ";
    static const char *const sentences[] = {
        "The quick brown fox jumps over the lazy dog, and the dog does not mind at all. ",
        "{\\b Bold words} stand beside {\\i italic ones} and a caf\\'e9 with a na\\'efve menu. ",
        "Numbers like 1,234.56 and quotes \\ldblquote like these\\rdblquote\\~keep their "
        "place. ",
        "A longer clause follows here\\emdash with a dash\\emdash before the sentence ends. "};
    size_t i = 0;
    while (rtf.size() < size) {
        rtf += sentences[i % 4];
        if (++i % 12 == 0)
            rtf += "\\par\r\n\\pard\\f0\\fs24 ";
    }
    return rtf + "\\par}";
}

void RtfReadProse(benchmark::State &state)
{
    const bool wasQuiet = SetMessageBoxQuiet(true);
    HeadlessDocumentHost host;
    const std::string rtf = MakeProse(10 * 1024 * 1024);
    for (auto _ : state) {
        auto doc = NewDocumentWithoutWindow();
        TDocOpeningOptions options;
        options.Init(reinterpret_cast<const uint8_t *>(rtf.data()),
                     static_cast<int32_t>(rtf.size()));
        if (!LoadDocument(*doc, options))
            state.SkipWithError("the document did not load");
        benchmark::DoNotOptimize(doc->MainCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(rtf.size()));
    SetMessageBoxQuiet(wasQuiet);
}
BENCHMARK(RtfReadProse)->Unit(benchmark::kMillisecond);

} // namespace
