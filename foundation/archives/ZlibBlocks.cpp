/*
 * Wraps zlib for whole blocks in memory and for a running checksum. DeflateBlock and InflateBlock
 * are counterparts; the first reports failure as an empty string, the second as no value.
 */
#include "foundation/archives/ZlibBlocks.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

AnsiString DeflateBlock(std::string_view bytes)
{
    // The worst-case size, so compress cannot run out of room; the call then overwrites size with
    // the length really used.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    AnsiString block(size, '\0');
    if (compress(reinterpret_cast<Bytef *>(block.data()), &size,
                 reinterpret_cast<const Bytef *>(bytes.data()),
                 static_cast<uLong>(bytes.size())) != Z_OK)
        return {};
    block.resize(size);
    return block;
}

std::optional<AnsiString> InflateBlock(std::string_view block, size_t maxSize)
{
    constexpr size_t kChunk = 64 * 1024;
    // avail_in is an unsigned int, and a longer block would be cut short by the cast.
    if (block.size() > UINT_MAX)
        return std::nullopt;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(block.data()));
    stream.avail_in = static_cast<uInt>(block.size());
    AnsiString out;
    int result = Z_OK;
    while (result == Z_OK) {
        const size_t done = out.size();
        // One byte beyond the limit is allowed for: with maxSize 100, a 101st byte proves the
        // block too long, while exactly 100 can still reach the stream's end.
        const size_t room = std::min(kChunk, maxSize + 1 - done);
        out.resize(done + room);
        stream.next_out = reinterpret_cast<Bytef *>(out.data() + done);
        stream.avail_out = static_cast<uInt>(room);
        result = inflate(&stream, Z_NO_FLUSH);
        out.resize(done + room - stream.avail_out);
        if (out.size() > maxSize)
            break;
    }
    inflateEnd(&stream);
    // Truncated input ends the loop with Z_BUF_ERROR rather than Z_STREAM_END, so partial output
    // is not returned.
    if (result != Z_STREAM_END || out.size() > maxSize)
        return std::nullopt;
    return out;
}

uint32_t Crc32Update(uint32_t crc, std::string_view bytes)
{
    for (size_t done = 0; done < bytes.size();) {
        const size_t n = std::min<size_t>(bytes.size() - done, UINT_MAX);
        crc = uint32_t(crc32(crc, reinterpret_cast<const Bytef *>(bytes.data() + done), uInt(n)));
        done += n;
    }
    return crc;
}
