/*
 * Reads a file in 64 KB chunks and gives up as soon as the bytes gathered exceed the limit.
 */
#include "proofing/BoundedFileRead.h"

#include "platform/Unicode.h"

#include <fstream>

std::optional<AnsiString> ReadBoundedFile(const WideString &path, size_t limit)
{
    std::ifstream in(platform::WideToUtf8(path), std::ios::binary);
    if (!in)
        return std::nullopt;
    AnsiString bytes;
    char buffer[65536];
    // The last, short read fails yet still delivers bytes, which gcount reveals.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<size_t>(in.gcount()));
        if (bytes.size() > limit)
            return std::nullopt;
    }
    if (in.bad())
        return std::nullopt;
    return bytes;
}
