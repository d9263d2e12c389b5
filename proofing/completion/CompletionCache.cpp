/*
 * Stores the two counted word lists of the completion in one compressed file and reads them back.
 * A header with a magic number and four lengths precedes a deflated block holding words, counts,
 * words, counts. Parsing gives both lists or nothing, so a damaged file never yields half a
 * result. The loader checks the header on the calling thread and leaves reading and parsing to a
 * background thread; the caller must Wait before using the target lists.
 */
#include "proofing/completion/CompletionCache.h"

#include "foundation/archives/ZlibBlocks.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/LittleEndianView.h"
#include "platform/Unicode.h"

#include <filesystem>
#include <fstream>
#include <pthread.h>
#include <sched.h>
#include <vector>

namespace {

std::optional<std::vector<WideString>> SplitLines(std::string_view text, bool utf8,
                                                  int32_t codePage)
{
    // The closing NUL is required even for a list without words. A lone NUL means no lines, while
    // a text with no bytes at all is refused.
    if (text.empty() || text.back() != '\0')
        return std::nullopt;
    text.remove_suffix(1);
    std::vector<WideString> lines;
    if (text.empty())
        return lines;
    while (true) {
        const size_t end = text.find("\r\n");
        // On the last line end is npos and substr takes everything left, so no line break is
        // expected after the final word.
        const std::string_view line = text.substr(0, end);
        if (utf8) {
            lines.push_back(platform::Utf8ToWide(line));
        } else {
            auto wide = platform::CodePageToWide(codePage, line);
            if (!wide)
                return std::nullopt;
            lines.push_back(*wide);
        }
        if (end == std::string_view::npos)
            return lines;
        text.remove_prefix(end + 2);
    }
}

bool ReadList(std::string_view text, std::string_view counts, bool utf8, int32_t codePage,
              CountedWords &into)
{
    auto lines = SplitLines(text, utf8, codePage);
    // Words and counts are paired by position, four bytes each: three lines need exactly 12 bytes.
    // If a word occurs twice, the later count stays.
    if (!lines || counts.size() != lines->size() * 4)
        return false;
    platform::LittleEndianView view(counts);
    for (size_t i = 0; i < lines->size(); ++i)
        into[(*lines)[i]] = view.U32(i * 4);
    return true;
}

void AppendList(const CountedWords &list, AnsiString &text, AnsiString &counts)
{
    bool first = true;
    // One pass writes both strings, which keeps count i beside word i. Counts are little-endian:
    // 258 becomes the bytes 02 01 00 00.
    for (const auto &[word, count] : list) {
        if (!first)
            text += "\r\n";
        first = false;
        text += platform::WideToUtf8(word);
        for (int shift = 0; shift < 32; shift += 8)
            counts.push_back(static_cast<char>(count >> shift & 0xFF));
    }
    text.push_back('\0');
}

void PutU32(AnsiString &out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>(value >> shift & 0xFF));
}

// The thread gives way to every other thread of the program.
void LowerThisThreadPriority()
{
    sched_param param{};
    // The result is ignored: if the system refuses, loading simply runs at normal priority.
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &param);
}

} // namespace

std::optional<CompletionLists> ParseCompletionCache(std::string_view bytes, int32_t codePage)
{
    platform::LittleEndianView view(bytes);
    if (!view.Has(0, kCompletionCacheHeaderSize))
        return std::nullopt;
    const uint32_t magic = view.U32(0);
    if (magic != kCompletionCacheMagic && magic != kCompletionCacheAnsiMagic)
        return std::nullopt;
    uint64_t lengths[4];
    // Summed in 64 bits, since four 32-bit lengths could wrap around and slip under the limit. The
    // limit is tested before inflating, so a damaged header cannot ask for a huge buffer.
    uint64_t total = 0;
    for (int i = 0; i < 4; ++i) {
        lengths[i] = view.U32(4 + i * 4);
        total += lengths[i];
    }
    if (total > kMaxCompletionCacheBytes)
        return std::nullopt;
    auto body = InflateBlock(bytes.substr(kCompletionCacheHeaderSize), static_cast<size_t>(total));
    // The exact size is what keeps the cuts below in range; remove_prefix past the end would be
    // undefined. The parts are views into body, which has to live until both lists are read.
    if (!body || body->size() != total)
        return std::nullopt;
    std::string_view rest(*body);
    std::string_view parts[4];
    for (int i = 0; i < 4; ++i) {
        parts[i] = rest.substr(0, lengths[i]);
        rest.remove_prefix(lengths[i]);
    }
    // The magic number tells how the words are encoded; the code page matters just for the ANSI
    // kind. EncodeCompletionCache writes the UTF-8 kind.
    const bool utf8 = magic == kCompletionCacheMagic;
    CompletionLists lists;
    if (!ReadList(parts[0], parts[1], utf8, codePage, lists.Collected) ||
        !ReadList(parts[2], parts[3], utf8, codePage, lists.Used))
        return std::nullopt;
    return lists;
}

AnsiString EncodeCompletionCache(const CompletionLists &lists)
{
    AnsiString text1, counts1, text2, counts2;
    AppendList(lists.Collected, text1, counts1);
    AppendList(lists.Used, text2, counts2);
    AnsiString out;
    PutU32(out, kCompletionCacheMagic);
    // The lengths must follow the same order as the strings joined below, because the parser cuts
    // the block by them.
    for (const AnsiString *part : {&text1, &counts1, &text2, &counts2})
        PutU32(out, static_cast<uint32_t>(part->size()));
    out += DeflateBlock(text1 + counts1 + text2 + counts2);
    return out;
}

Status WriteCompletionCache(const WideString &path, const CompletionLists &lists)
{
    if (lists.Collected.empty() || lists.Used.empty()) {
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(platform::WideToUtf8(path)), ec);
        return Status::Ok();
    }
    return platform::WriteFileAtomically(platform::WideToUtf8(path), EncodeCompletionCache(lists));
}

void CompletionCacheLoader::Start(const WideString &path, int32_t codePage, CompletionLists *into)
{
    // Assigning to a std::thread that is still joinable ends the program, so an earlier load is
    // joined first.
    Wait();
    std::ifstream probe(platform::WideToUtf8(path), std::ios::binary);
    char header[kCompletionCacheHeaderSize];
    // The peek asks for at least one byte after the header; a file without a body starts no
    // thread.
    if (!probe.read(header, sizeof header) || probe.peek() == std::char_traits<char>::eof())
        return;
    platform::LittleEndianView view(std::string_view(header, sizeof header));
    if (view.U32(0) != kCompletionCacheMagic && view.U32(0) != kCompletionCacheAnsiMagic)
        return;
    probe.close();
    const AnsiString file = platform::WideToUtf8(path);
    running_ = true;
    // The path is captured by value because the caller's string may be gone before the thread
    // runs. The loader and the target lists are captured as pointers and must outlive it.
    thread_ = std::thread([this, file, codePage, into] {
        LowerThisThreadPriority();
        std::ifstream in(file, std::ios::binary);
        AnsiString bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.size() <= kMaxCompletionCacheBytes)
            if (auto lists = ParseCompletionCache(bytes, codePage))
                *into = std::move(*lists);
        running_ = false;
    });
}

void CompletionCacheLoader::Wait()
{
    // Joining a thread that was never started or is already joined would throw; the test allows
    // Wait to be called repeatedly.
    if (thread_.joinable())
        thread_.join();
}
