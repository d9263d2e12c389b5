/*
 * Opens the file at its end to learn the size, picks the storage by that size, then reads from the
 * start.
 */
#include "platform/WholeFile.h"

#include "platform/Unicode.h"

#include <algorithm>
#include <fstream>

namespace platform {

WholeFile::WholeFile(const WideString &path)
{
    std::ifstream file(WideToUtf8(path), std::ios::binary | std::ios::ate);
    if (!file)
        return;
    const auto size = static_cast<size_t>(std::max<std::streamoff>(0, file.tellg()));
    char *buffer = nullptr;
    if (size >= kLargePageBytes) {
        large_ = AllocateLargeBlock(size);
        // Leaves opened_ false, as for a file that did not open.
        if (!large_)
            return;
        buffer = reinterpret_cast<char *>(large_.get());
    } else {
        small_.resize(size);
        buffer = small_.data();
    }
    file.seekg(0);
    file.read(buffer, static_cast<std::streamsize>(size));
    // Covers the bytes really read, which may be fewer than size.
    bytes_ =
        std::string_view(buffer, static_cast<size_t>(std::max<std::streamsize>(0, file.gcount())));
    opened_ = true;
}

} // namespace platform
