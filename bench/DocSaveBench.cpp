// Saving the 10 MB prose document of the RTF reading benchmark as DOC through the real
// saving driver. The goal: at least 50 MB/s of text (the text bytes of the WordDocument
// stream).
#include "ProseDocument.h"

#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "files/DocumentLoader.h"
#include "files/SavingDriver.h"
#include "foundation/MessageBox.h"
#include "platform/LittleEndian.h"
#include "platform/Unicode.h"
#include "platform/compoundfile/CompoundFile.h"
#include "support/HeadlessDocumentHost.h"
#include "wordformats/WordFormatWriters.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

constexpr size_t kFcMinOffset = 24;
constexpr size_t kFcMacOffset = 28;

// The bytes of text the file holds, from its FIB.
int64_t TextBytes(const std::filesystem::path &path)
{
    auto file = platform::CompoundFile::OpenFile(path.string());
    if (!file)
        return 0;
    auto stream = file->OpenStream(u"WordDocument");
    uint8_t fib[kFcMacOffset + 4] = {};
    if (!stream || !stream->ReadAt(0, fib, sizeof fib))
        return 0;
    return static_cast<int64_t>(platform::ReadLittleEndian32(fib + kFcMacOffset)) -
           platform::ReadLittleEndian32(fib + kFcMinOffset);
}

void SaveDoc(benchmark::State &state)
{
    const bool wasQuiet = SetMessageBoxQuiet(true);
    HeadlessDocumentHost host;
    RegisterWordFormatWriters();
    auto doc = LoadProseDocument(state);
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("qm-bench-doc-" + std::to_string(::getpid()) + ".doc");
    TDocSavingOptions options;
    options.Format = dfDoc;
    options.FileName = platform::Utf8ToWide(path.string());
    options.Range = MainTextRange(*doc);
    options.Flags = SaveFlagCopy;
    for (auto _ : state)
        if (!SaveDocument(*doc, options))
            state.SkipWithError("the document was not saved");
    const int64_t text = TextBytes(path);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text);
    state.counters["text MB"] = static_cast<double>(text) / (1024.0 * 1024.0);
    std::filesystem::remove(path);
    UnregisterWordFormatWriters();
    SetMessageBoxQuiet(wasQuiet);
}
BENCHMARK(SaveDoc)->Unit(benchmark::kMillisecond);

} // namespace
