#include "platform/HeapUsage.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#if defined(__SANITIZE_ADDRESS__)
#define QM_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef QM_ADDRESS_SANITIZER
#include <cstddef>
// The sanitizer runtime's own count (declared here: not every compiler ships its header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace platform {

namespace {

constexpr int64_t kShortestReadingLifeNs = 1'000'000'000;
// A reading lives this many times what it took: reading is at most 0.1 % of the time.
constexpr int64_t kReadingLifePerCost = 1000;

// Asked from any thread: a reader that sees the new time before the new total answers
// with a total at most one reading old.
std::atomic<int64_t> keptBytes{0};
std::atomic<int64_t> nextReadingNs{0}; // 0: nothing read yet

int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int64_t ReadHeapBytes()
{
#ifdef QM_ADDRESS_SANITIZER
    // The sanitizer's allocator stands in for malloc and keeps its own count.
    return static_cast<int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    // Small blocks from the arenas and large ones mapped on their own.
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
#endif
}

} // namespace

void RefreshHeapBytesInUse()
{
    const int64_t start = NowNs();
    keptBytes.store(ReadHeapBytes(), std::memory_order_relaxed);
    const int64_t end = NowNs();
    const int64_t life = std::max(kShortestReadingLifeNs, (end - start) * kReadingLifePerCost);
    nextReadingNs.store(end + life, std::memory_order_relaxed);
}

int64_t HeapBytesInUse()
{
    const int64_t next = nextReadingNs.load(std::memory_order_relaxed);
    if (next == 0 || NowNs() >= next)
        RefreshHeapBytesInUse();
    return keptBytes.load(std::memory_order_relaxed);
}

} // namespace platform
