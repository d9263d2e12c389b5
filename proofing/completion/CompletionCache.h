#pragma once
// The word-completion cache (the configuration path with ".cache"): the collected words
// and the used completions with their counts, zlib-compressed behind a 20-byte header.
// A loader thread at the lowest priority reads it; every reader of the two lists waits
// for that thread first.
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <thread>

constexpr uint32_t kCompletionCacheMagic = 0xBFE54B05;
constexpr uint32_t kCompletionCacheAnsiMagic = 0xBFE54B04;
constexpr size_t kCompletionCacheHeaderSize = 20;
constexpr size_t kMaxCompletionCacheBytes = 64u << 20;

// Sorted by the word (code-unit order).
using CountedWords = std::map<WideString, uint32_t>;

struct CompletionLists
{
    CountedWords Collected;
    CountedWords Used;
};

// Nothing when the header, stream or texts are damaged. codePage decodes the older
// magic's texts.
std::optional<CompletionLists> ParseCompletionCache(std::string_view bytes, int32_t codePage);
AnsiString EncodeCompletionCache(const CompletionLists &lists);
// Deletes the file when either list is empty; otherwise writes it atomically.
Status WriteCompletionCache(const WideString &path, const CompletionLists &lists);

// Reads a cache file into lists on a thread of its own; Wait joins it.
class CompletionCacheLoader
{
public:
    CompletionCacheLoader() = default;
    CompletionCacheLoader(const CompletionCacheLoader &) = delete;
    CompletionCacheLoader &operator=(const CompletionCacheLoader &) = delete;
    ~CompletionCacheLoader() { Wait(); }

    // Starts only when the file is longer than the header and carries a known magic.
    void Start(const WideString &path, int32_t codePage, CompletionLists *into);
    void Wait();
    // The thread is still reading (it may have ended without being joined yet).
    bool Running() const { return running_; }

private:
    std::thread thread_;
    std::atomic<bool> running_{false};
};
