#include "platform/LargeBlock.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define QM_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_LEAK_CHECKED 1
#endif
#endif
#ifdef QM_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

namespace {

size_t RoundUp(size_t bytes, size_t unit)
{
    return (bytes + unit - 1) / unit * unit;
}

// The leak checker scans the heap, not mappings: pointers held only in a large block
// (pooled nodes keep their strings' buffers) would be reported as leaks without this.
void ShowToLeakChecker([[maybe_unused]] std::byte *block, [[maybe_unused]] size_t bytes)
{
#ifdef QM_LEAK_CHECKED
    __lsan_register_root_region(block, bytes);
#endif
}

void HideFromLeakChecker([[maybe_unused]] std::byte *block, [[maybe_unused]] size_t bytes)
{
#ifdef QM_LEAK_CHECKED
    __lsan_unregister_root_region(block, bytes);
#endif
}

} // namespace

void LargeBlockRelease::operator()(std::byte *block) const
{
    if (!block)
        return;
    HideFromLeakChecker(block, Bytes);
    munmap(block, Bytes);
}

LargeBlock AllocateLargeBlock(size_t bytes)
{
    const size_t size = RoundUp(bytes == 0 ? 1 : bytes, kLargePageBytes);
    // Mapped with one large page to spare, then cut to an aligned range: the system
    // places mappings on small-page boundaries only.
    const size_t mapped = size + kLargePageBytes;
    void *area = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED)
        return LargeBlock(nullptr, {});
    auto *start = static_cast<std::byte *>(area);
    const auto address = reinterpret_cast<uintptr_t>(start);
    const size_t lead = RoundUp(address, kLargePageBytes) - address;
    if (lead > 0)
        munmap(start, lead);
    if (const size_t tail = mapped - lead - size; tail > 0)
        munmap(start + lead + size, tail);
    // Only advice: where large pages are off, the block works with small ones.
    madvise(start + lead, size, MADV_HUGEPAGE);
    ShowToLeakChecker(start + lead, size);
    return LargeBlock(start + lead, {size});
}

void *AllocateBlock(size_t bytes)
{
    if (bytes < kLargeBlockBytes)
        return ::operator new(bytes);
    LargeBlock block = AllocateLargeBlock(bytes);
    if (!block)
        throw std::bad_alloc();
    return block.release();
}

void FreeBlock(void *block, size_t bytes)
{
    if (bytes < kLargeBlockBytes)
        ::operator delete(block);
    else
        LargeBlockRelease{RoundUp(bytes, kLargePageBytes)}(static_cast<std::byte *>(block));
}

} // namespace platform
