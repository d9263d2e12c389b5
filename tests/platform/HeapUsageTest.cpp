#include "platform/HeapUsage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

// Above the allocator's threshold for blocks mapped on their own, so it is counted at once.
constexpr size_t kBlockBytes = size_t(64) << 20;
// A kept reading lives at least this long; a slower run cannot tell kept from new.
constexpr auto kShortestReadingLife = std::chrono::seconds(1);

struct FreeBlock
{
    void operator()(void *block) const { std::free(block); }
};

// Asking again and again must not read the heap again: the reading is kept, so memory taken
// after it shows only once a reading is taken anew.
TEST(HeapUsage, AnswersFromTheKeptReadingUntilItIsTakenAnew)
{
    const auto start = std::chrono::steady_clock::now();
    platform::RefreshHeapBytesInUse();
    const int64_t before = platform::HeapBytesInUse();
    std::unique_ptr<void, FreeBlock> block(std::malloc(kBlockBytes));
    ASSERT_NE(block, nullptr);
    int64_t answered = before;
    for (int i = 0; i < 1000; ++i)
        answered = std::max(answered, platform::HeapBytesInUse());
    if (std::chrono::steady_clock::now() - start < kShortestReadingLife) {
        EXPECT_EQ(answered, before);
    }

    platform::RefreshHeapBytesInUse();
    EXPECT_GE(platform::HeapBytesInUse(), before + int64_t(kBlockBytes));
    block.reset();
    platform::RefreshHeapBytesInUse();
    EXPECT_LT(platform::HeapBytesInUse(), before + int64_t(kBlockBytes));
}

} // namespace
