#pragma once
// Memory for a large working set that is filled once and dropped whole (a parsed tree's
// nodes, a part's bytes): blocks aligned to, and rounded up to, the system's large page,
// and marked so that the system may back them with large pages. Filling such a block
// takes one page fault per large page instead of one per small page, which is most of what
// building a big tree costs where faults are dear. The memory comes zeroed.
#include <cstddef>
#include <memory>

namespace platform {

constexpr size_t kLargePageBytes = size_t{2} << 20;

struct LargeBlockRelease
{
    size_t Bytes = 0;
    void operator()(std::byte *block) const;
};

using LargeBlock = std::unique_ptr<std::byte[], LargeBlockRelease>;

// A block of at least bytes, aligned to kLargePageBytes; empty when the system refuses.
LargeBlock AllocateLargeBlock(size_t bytes);

} // namespace platform
