#pragma once
// Memory for big blocks such as decoded pictures. The system hands out fresh memory one
// small page at a time, and on a virtual machine the first touch of each page can cost
// more than filling it; so a block of several megabytes is asked for in large pages,
// where the system offers them. Smaller blocks come from the ordinary heap.
#include <cstddef>

namespace platform {

// Blocks from this size on are taken in large pages.
constexpr size_t kLargeBlockBytes = size_t(4) << 20;

void *AllocateBlock(size_t bytes);
// bytes: as given to AllocateBlock.
void FreeBlock(void *block, size_t bytes);

// A container allocator for storage that may grow to megabytes.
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
