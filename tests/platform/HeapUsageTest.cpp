#include "platform/HeapUsage.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr size_t kBlockBytes = size_t(1) << 30;

// Asking again and again must not read the heap again: the reading is kept, so memory taken
// after it shows only once a reading is taken anew.
TEST(HeapUsage, AnswersFromTheKeptReadingUntilItIsTakenAnew)
{
    platform::RefreshHeapBytesInUse();
    const int64_t before = platform::HeapBytesInUse();
    // Never touched, so the system lends it no pages.
    void *volatile block = std::malloc(kBlockBytes);
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(platform::HeapBytesInUse(), before);
    platform::RefreshHeapBytesInUse();
    EXPECT_GE(platform::HeapBytesInUse(), before + int64_t(kBlockBytes));
    std::free(block);
    platform::RefreshHeapBytesInUse();
    EXPECT_LT(platform::HeapBytesInUse(), before + int64_t(kBlockBytes));
}

} // namespace
