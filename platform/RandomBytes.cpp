/*
 * Fills a block from getrandom, going on after short reads and retrying when a signal interrupts
 * the call before it gives anything.
 */
#include "platform/RandomBytes.h"

#include <cerrno>
#include <sys/random.h>

namespace platform {

bool FillRandomBytes(void *data, size_t n)
{
    auto *p = static_cast<unsigned char *>(data);
    while (n > 0) {
        const ssize_t got = getrandom(p, n, 0);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        p += got;
        n -= static_cast<size_t>(got);
    }
    return true;
}

} // namespace platform
