// Saving the 10 MB prose document to a file as plain RTF and in the encrypted format
// (the goal: encrypted at most 1.3 times the plain save).
#include "ProseDocument.h"

#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "files/DocumentLoader.h"
#include "files/EncryptionPasswords.h"
#include "files/SavingDriver.h"
#include "files/rtf/RtfWriter.h"
#include "foundation/MessageBox.h"
#include "platform/Unicode.h"
#include "support/HeadlessDocumentHost.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

// The body of both benchmarks. Only the format differs between them, so the difference in time
// comes from the writing and not from the document or its loading, which happens before the loop.
void SaveProse(benchmark::State &state, int32_t format)
{
    const bool wasQuiet = SetMessageBoxQuiet(true);
    HeadlessDocumentHost host;
    RegisterRtfWriter();
    auto doc = LoadProseDocument(state);
    // The password is set for the plain save too, so both formats start from a document in the
    // same state.
    SetDocumentPassword(*doc, "bench password");
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("qm-bench-save-" + std::to_string(::getpid()));
    TDocSavingOptions saving;
    saving.Format = format;
    saving.FileName = platform::Utf8ToWide(file.string());
    saving.Range = MainTextRange(*doc);
    saving.Flags = SaveFlagCopy;
    for (auto _ : state)
        if (!SaveDocument(*doc, saving))
            state.SkipWithError("the document was not saved");
    // This counts the bytes of the file as written. The two formats may give files of different
    // sizes, so the goal is checked on the times and not on the rates.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(file)));
    std::filesystem::remove(file);
    SetMessageBoxQuiet(wasQuiet);
}

void SavePlainRtf(benchmark::State &state)
{
    SaveProse(state, dfRtf);
}
BENCHMARK(SavePlainRtf)->Unit(benchmark::kMillisecond);

void SaveEncrypted(benchmark::State &state)
{
    SaveProse(state, dfEncrypted);
}
BENCHMARK(SaveEncrypted)->Unit(benchmark::kMillisecond);

} // namespace
