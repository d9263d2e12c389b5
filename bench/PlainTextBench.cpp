// Plain text: reading a 10 MB UTF-8 text through the real loading driver from memory, and
// writing the document it gives back as UTF-8 into memory.
#include "document/TDoc.h"
#include "files/DocumentLoader.h"
#include "files/SavingDriver.h"
#include "files/text/PlainTextWriter.h"
#include "files/text/TextEncodings.h"
#include "foundation/MessageBox.h"
#include "foundation/TMemory.h"
#include "support/HeadlessDocumentHost.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr size_t kTextSize = 10 * 1024 * 1024;

// Appends whole lines in turn until the text holds at least size bytes, so no multi-byte character
// is cut at the end; MakeText(1) gives the full 79-byte first line.
std::string MakeText(size_t size)
{
    // The second line's literal is split after \xBC because a hex escape takes in every hex digit
    // that follows, and the b and e of "ber" would be read as part of it.
    static const char *const lines[] = {
        "The quick brown fox jumps over the lazy dog, and the dog does not mind at all.\n",
        "Caf\xC3\xA9, na\xC3\xAFve and \xC3\xBC"
        "ber: accents stand beside plain words here.\n",
        "\xCE\x97 \xCE\xB3\xCE\xBB\xCF\x8E\xCF\x83\xCF\x83\xCE\xB1 and \xD1\x8F\xD0\xB7\xD1\x8B"
        "\xD0\xBA mix scripts \xE2\x80\x94 with a dash.\n",
        "\n"};
    std::string text;
    for (size_t i = 0; text.size() < size; ++i)
        text += lines[i % 4];
    return text;
}

// Gives back null when loading fails, so both callers test the result before using it.
std::unique_ptr<TDoc> LoadText(const std::string &text)
{
    auto doc = NewDocumentWithoutWindow();
    TDocOpeningOptions options;
    options.Source = 1;
    options.Format = dfText;
    // The options point into text, so it must stay alive and unchanged until LoadDocument returns.
    options.Buffer = reinterpret_cast<const uint8_t *>(text.data());
    options.BufferLength = static_cast<int32_t>(text.size());
    if (!LoadDocument(*doc, options))
        return nullptr;
    return doc;
}

void PlainTextRead(benchmark::State &state)
{
    const bool wasQuiet = SetMessageBoxQuiet(true);
    HeadlessDocumentHost host;
    const std::string text = MakeText(kTextSize);
    for (auto _ : state) {
        // The document is freed at the end of each round, so its destruction is timed with the
        // load.
        auto doc = LoadText(text);
        if (!doc)
            state.SkipWithError("the text did not load");
        else
            benchmark::DoNotOptimize(doc->MainCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
    SetMessageBoxQuiet(wasQuiet);
}
BENCHMARK(PlainTextRead)->Unit(benchmark::kMillisecond);

void PlainTextWrite(benchmark::State &state)
{
    const bool wasQuiet = SetMessageBoxQuiet(true);
    HeadlessDocumentHost host;
    RegisterPlainTextWriter();
    const std::string text = MakeText(kTextSize);
    // Loaded once before timing; every round saves this same document.
    auto doc = LoadText(text);
    TMemory target;
    TDocSavingOptions options;
    options.Target = kSaveToMemory;
    options.TargetBuffer = &target;
    options.Format = dfText;
    options.TextEncoding = teUtf8;
    options.LineEndStyle = leLf;
    options.Flags = SaveFlagCopy;
    // MainTextRange needs a document; a failed load is left for the loop to report.
    if (doc)
        options.Range = MainTextRange(*doc);
    for (auto _ : state) {
        // Each round starts from an empty buffer, so Size() reflects that round's output alone.
        target.Clear();
        if (!doc || !SaveDocument(*doc, options))
            state.SkipWithError("the text was not written");
        benchmark::DoNotOptimize(target.Size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
    // Empties the plain-text writer's slot, so the registration made above does not outlast this
    // benchmark.
    RegisterWriter(wePlainText, nullptr);
    SetMessageBoxQuiet(wasQuiet);
}
BENCHMARK(PlainTextWrite)->Unit(benchmark::kMillisecond);

} // namespace
