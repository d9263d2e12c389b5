// Large blocks: aligned to the large page whatever their size, zeroed and writable to
// their last byte.
#include "platform/LargeBlock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(LargeBlockTest, BlocksAreAlignedZeroedAndWholeForEverySize)
{
    using platform::kLargePageBytes;
    for (const size_t bytes :
         {size_t{0}, size_t{1}, kLargePageBytes, kLargePageBytes + 1, 3 * kLargePageBytes - 7}) {
        SCOPED_TRACE(bytes);
        const platform::LargeBlock block = platform::AllocateLargeBlock(bytes);
        ASSERT_TRUE(block);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block.get()) % kLargePageBytes, 0u);
        const size_t last = std::max<size_t>(bytes, 1) - 1;
        EXPECT_EQ(block[0], std::byte{0});
        EXPECT_EQ(block[last], std::byte{0});
        block[last] = std::byte{1};
        EXPECT_EQ(block[last], std::byte{1});
    }
}

} // namespace
