// Extracting every entry of a generated 50 MB archive (50 text files of 1 MB, deflated)
// through positioned reads, inflate and the CRC check (the goal: at least 100 MB/s).
#include "foundation/archives/TUnpackedZip.h"
#include "foundation/archives/TZipFile.h"
#include "platform/Unicode.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kEntries = 50;
// 1 << 20 is 1,048,576 bytes, so the 50 entries unpack to 52,428,800.
constexpr size_t kEntrySize = 1 << 20;

// Words in random order: text that deflates about as well as documents do.
std::string RandomText(std::mt19937 &random)
{
    static const char *const words[] = {
        "archive ", "entry ", "folder ", "the ",   "of ", "deflate ",       "window ", "table ",
        "text ",    "style ", "page ",   "Quill ", "42 ", "\u00E9t\u00E9 ", "\n"};
    std::string text;
    while (text.size() < kEntrySize)
        text += words[random() % std::size(words)];
    // The loop stops at or just past the size, so the excess is cut off, if need be inside the
    // last word, and each entry has exactly kEntrySize bytes.
    text.resize(kEntrySize);
    return text;
}

// Writes the archive into the folder and returns its path, or an empty path when creating, adding
// or finishing fails.
fs::path MakeArchive(const fs::path &folder)
{
    // The fixed seed gives the same texts on each run, so results can be compared.
    std::mt19937 random(7);
    TZipFile zip;
    const fs::path archive = folder / "bench.zip";
    if (!zip.CreateArchive(platform::Utf8ToWide(archive.string())))
        return {};
    for (int i = 0; i < kEntries; ++i) {
        const fs::path source = folder / ("part" + std::to_string(i) + ".txt");
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // AddFile reads the file.
        std::ofstream(source, std::ios::binary) << RandomText(random);
        if (!zip.AddFile(platform::Utf8ToWide(source.string()),
                         platform::Utf8ToWide("text/" + source.filename().string())))
            return {};
        // Removed as soon as it is added, so at most one source file lies in the folder at a time.
        fs::remove(source);
    }
    return zip.Finish() ? archive : fs::path();
}

void ZipExtract50MB(benchmark::State &state)
{
    // The process number keeps two runs at the same time out of each other's folder.
    const fs::path folder =
        fs::temp_directory_path() / ("qm-bench-zip-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path archive = MakeArchive(folder);
    const int fd = ::open(archive.c_str(), O_RDONLY);
    if (archive.empty() || fd < 0)
        state.SkipWithError("the archive was not made");
    const WideString target = platform::Utf8ToWide((folder / "out").string() + "/");
    for (auto _ : state) {
        // Constructed inside the loop, so opening the archive counts towards the time along with
        // the extraction.
        TUnpackedZip zip(fd, target);
        for (int32_t i = 0; i < zip.Count(); ++i)
            if (!zip.ExtractEntry(zip.Path(i)))
                state.SkipWithError("an entry did not extract");
    }
    // Counts unpacked bytes, not the smaller number read from the archive.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kEntries *
                            static_cast<int64_t>(kEntrySize));
    state.counters["archive_MB"] = static_cast<double>(fs::file_size(archive)) / 1e6;
    ::close(fd);
    fs::remove_all(folder);
}
BENCHMARK(ZipExtract50MB)->Unit(benchmark::kMillisecond);

} // namespace
