#include "platform/PhysicalMemory.h"

#include <algorithm>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace platform {

namespace {

// Assumed when the system does not say: a small machine of today.
constexpr uint64_t kAssumedMemoryBytes = uint64_t{4} << 30;

uint64_t InstalledMemory()
{
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return kAssumedMemoryBytes;
    return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}

// The control group's limit ("max" or absent when there is none).
uint64_t GroupLimit()
{
    std::ifstream in("/sys/fs/cgroup/memory.max");
    uint64_t limit = 0;
    if (in >> limit && limit > 0)
        return limit;
    return UINT64_MAX;
}

uint64_t AddressSpaceLimit()
{
    struct rlimit limit
    {
    };
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return UINT64_MAX;
    return static_cast<uint64_t>(limit.rlim_cur);
}

} // namespace

uint64_t PhysicalMemoryBytes()
{
    static const uint64_t bytes = std::min({InstalledMemory(), GroupLimit(), AddressSpaceLimit()});
    return bytes;
}

} // namespace platform
