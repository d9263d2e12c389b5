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

// Storage that may grow to megabytes, such as decoded pictures: blocks from
// kLargeBlockBytes on are large blocks, smaller ones come from the ordinary heap.
constexpr size_t kLargeBlockBytes = size_t{4} << 20;

// Throws std::bad_alloc when the system refuses.
void *AllocateBlock(size_t bytes);
// bytes: as given to AllocateBlock.
void FreeBlock(void *block, size_t bytes);

// A container allocator over AllocateBlock.
template <class T> struct LargeBlockAllocator
{
    using value_type = T;

    LargeBlockAllocator() = default;
    template <class U>
    LargeBlockAllocator(const LargeBlockAllocator<U> &) // NOLINT: converts as allocators do
    {
    }

    T *allocate(size_t count) { return static_cast<T *>(AllocateBlock(count * sizeof(T))); }
    void deallocate(T *block, size_t count) { FreeBlock(block, count * sizeof(T)); }

    friend bool operator==(const LargeBlockAllocator &, const LargeBlockAllocator &)
    {
        return true;
    }
};

} // namespace platform
