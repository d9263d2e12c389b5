// Saving a generated prose document of about 1,000 pages as DOCX through the real saving
// driver (the goal: at least 25 MB/s of document.xml produced, deflating included), and
// deflating that main part alone, which gives the share the packing takes.
#include "ProseRtf.h"

#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "files/DocumentLoader.h"
#include "files/SavingDriver.h"
#include "foundation/MessageBox.h"
#include "foundation/archives/TUnpackedZip.h"
#include "foundation/archives/TZipFile.h"
#include "platform/Unicode.h"
#include "support/HeadlessDocumentHost.h"
#include "wordformats/WordFormatWriters.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

// About 3,000 characters a page.
constexpr size_t kThousandPagesRtf = 3 * 1024 * 1024;

// The process id in the name keeps two runs started at the same time from writing over each
// other's files. In process 412 the name ".docx" gives qm-bench-docx-412.docx in the temporary
// folder.
std::filesystem::path BenchFile(const char *name)
{
    return std::filesystem::temp_directory_path() /
           (std::string("qm-bench-docx-") + std::to_string(::getpid()) + name);
}

// The main part of the package, extracted beside it.
std::filesystem::path ExtractMainPart(const std::filesystem::path &package)
{
    const std::filesystem::path folder = BenchFile("-parts");
    const int fd = ::open(package.c_str(), O_RDONLY);
    {
        // The reader works on the open descriptor, so the inner block ends its life before the
        // descriptor is closed.
        TUnpackedZip zip(fd, platform::Utf8ToWide(folder.string() + "/"));
        zip.ExtractEntry(platform::Utf8ToWide((folder / "word/document.xml").string()));
    }
    ::close(fd);
    // The part lies two levels below the "-parts" folder. The callers rely on that depth when they
    // clean up.
    return folder / "word/document.xml";
}

// The range in the options is taken from this document, so the two are made and passed on
// together.
struct SavedProse
{
    std::unique_ptr<TDoc> Doc;
    TDocSavingOptions Options;
};

// Generates the RTF, loads it into a document without a window and fills in the saving options, so
// that a caller can save at once. All of this runs before the callers' timed loops and is not
// measured.
SavedProse LoadProse(benchmark::State &state)
{
    SavedProse prose;
    const std::string rtf = MakeProseRtf(kThousandPagesRtf);
    prose.Doc = NewDocumentWithoutWindow();
    TDocOpeningOptions opening;
    // The options get a pointer into rtf, which lives to the end of this function and so outlasts
    // the load below. The size is passed as a 32-bit number, which about 3 million bytes fit
    // easily.
    opening.Init(reinterpret_cast<const uint8_t *>(rtf.data()), static_cast<int32_t>(rtf.size()));
    if (!LoadDocument(*prose.Doc, opening))
        state.SkipWithError("the document did not load");
    prose.Options.Format = dfDocx;
    prose.Options.FileName = platform::Utf8ToWide(BenchFile(".docx").string());
    // The range is asked for after loading, when the document holds its text.
    prose.Options.Range = MainTextRange(*prose.Doc);
    prose.Options.Flags = SaveFlagCopy;
    return prose;
}

// Times the whole save. The loop writes the same file again each round, and the part is extracted
// from the last package only after timing, to learn its size.
void SaveDocx(benchmark::State &state)
{
    // The earlier setting is kept and put back at the end, so that the next benchmark in the
    // process starts from the same state.
    const bool wasQuiet = SetMessageBoxQuiet(true);
    HeadlessDocumentHost host;
    RegisterWordFormatWriters();
    SavedProse prose = LoadProse(state);
    for (auto _ : state)
        if (!SaveDocument(*prose.Doc, prose.Options))
            state.SkipWithError("the document was not saved");
    const std::filesystem::path package = platform::WideToUtf8(prose.Options.FileName);
    const std::filesystem::path main = ExtractMainPart(package);
    // The rate counts the unpacked size of document.xml, not the size of the package. Ten rounds
    // over a part of 5 MB count as 50 MB, however small the package is.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(main)));
    state.counters["document.xml MB"] =
        static_cast<double>(std::filesystem::file_size(main)) / (1024.0 * 1024.0);
    // Two parents up from word/document.xml is the "-parts" folder, so this removes all that was
    // extracted.
    std::filesystem::remove_all(main.parent_path().parent_path());
    std::filesystem::remove(package);
    UnregisterWordFormatWriters();
    SetMessageBoxQuiet(wasQuiet);
}
BENCHMARK(SaveDocx)->Unit(benchmark::kMillisecond);

// The packing of the main part alone, as the writer deflates it.
void DeflateMainPart(benchmark::State &state)
{
    const bool wasQuiet = SetMessageBoxQuiet(true);
    HeadlessDocumentHost host;
    RegisterWordFormatWriters();
    SavedProse prose = LoadProse(state);
    // One save outside the timed loop provides the part to be packed.
    if (!SaveDocument(*prose.Doc, prose.Options))
        state.SkipWithError("the document was not saved");
    const std::filesystem::path package = platform::WideToUtf8(prose.Options.FileName);
    const std::filesystem::path main = ExtractMainPart(package);
    const std::filesystem::path archive = BenchFile(".zip");
    for (auto _ : state) {
        // Each round makes a new archive object over the same file name, so creating and finishing
        // the archive are timed along with the deflating.
        TZipFile zip;
        // The steps must run in this order, and the first one that fails keeps the later ones from
        // running.
        if (!zip.CreateArchive(platform::Utf8ToWide(archive.string())) ||
            !zip.AddFile(platform::Utf8ToWide(main.string()), u"word/document.xml") ||
            !zip.Finish())
            state.SkipWithError("the part was not packed");
    }
    // The bytes are counted as in SaveDocx, by the unpacked part, so the two results can be set
    // against each other. If a save takes 100 ms and this takes 60 ms, packing is about 60 % of
    // the save.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(std::filesystem::file_size(main)));
    std::filesystem::remove_all(main.parent_path().parent_path());
    std::filesystem::remove(package);
    std::filesystem::remove(archive);
    UnregisterWordFormatWriters();
    SetMessageBoxQuiet(wasQuiet);
}
BENCHMARK(DeflateMainPart)->Unit(benchmark::kMillisecond);

} // namespace
