#include "platform/HeapUsage.h"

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

int64_t HeapBytesInUse()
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

} // namespace platform
