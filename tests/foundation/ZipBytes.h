/*
 * Assembles a complete ZIP archive in memory from a list of entries. ZipTrueEntry derives
 * consistent fields from plain data, which a test may then alter, and ZipArchiveBytes writes each
 * entry's local header and data, followed by the central directory and the end record. The ZipPut
 * functions append all numbers in little-endian order, and zlib supplies the checksum and the
 * compression.
 */
#pragma once
// Hand-made ZIP archives for the reader's tests: each entry's fields are given as they
// are to appear, so a test can make them lie.
#include <cstdint>
#include <string>
#include <vector>
#include <zlib.h>

struct ZipBytesEntry
{
    std::string Name;
    std::string Data; // as stored (already deflated for method 8)
    uint16_t Method = 0;
    uint16_t Flags = 0;
    uint32_t Crc = 0;
    uint32_t UncompressedSize = 0;
    int64_t CompressedSize = -1; // -1: the data's length
};

// Appends the low byte first and drops whatever lies above 16 bits.
inline void ZipPut16(std::string &out, uint32_t v)
{
    out += char(v & 0xFF);
    out += char((v >> 8) & 0xFF);
}

inline void ZipPut32(std::string &out, uint32_t v)
{
    // The low half goes first, so 0x04034B50 comes out as the bytes 50 4B 03 04.
    ZipPut16(out, v & 0xFFFF);
    ZipPut16(out, v >> 16);
}

inline uint32_t ZipCrc(const std::string &data)
{
    return static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef *>(data.data()), static_cast<uInt>(data.size())));
}

// Raw deflate of the data.
inline std::string ZipDeflate(const std::string &data)
{
    // Zeroed, so that zlib uses its own default memory functions.
    z_stream z{};
    // The negative window size, -15, leaves out the zlib header and trailer, which ZIP entries do
    // not have.
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, data.size()) + 16, '\0');
    // The cast only satisfies the type of next_in; deflate does not write to its input.
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    // A single call is enough, because the output buffer has at least the size deflateBound gives.
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// An entry whose fields tell the truth about the data.
inline ZipBytesEntry ZipTrueEntry(const std::string &name, const std::string &data, bool deflate)
{
    // CompressedSize stays at -1, so the length of the data is written, deflated or not.
    ZipBytesEntry e;
    e.Name = name;
    e.Data = deflate ? ZipDeflate(data) : data;
    e.Method = deflate ? 8 : 0;
    e.Crc = ZipCrc(data);
    e.UncompressedSize = static_cast<uint32_t>(data.size());
    return e;
}

inline std::string ZipArchiveBytes(const std::vector<ZipBytesEntry> &entries)
{
    std::string out, directory;
    for (const ZipBytesEntry &e : entries) {
        // Taken before the local header is appended, as the directory must point to the header's
        // start.
        const uint32_t offset = static_cast<uint32_t>(out.size());
        // A given size changes only the field; the whole of Data is still written.
        const uint32_t compressed = e.CompressedSize < 0 ? static_cast<uint32_t>(e.Data.size())
                                                         : uint32_t(e.CompressedSize);
        // These 26 bytes are the same in the local header and in the directory record, so an
        // altered field appears in both places.
        std::string common;
        ZipPut16(common, 20);
        ZipPut16(common, e.Flags);
        ZipPut16(common, e.Method);
        ZipPut32(common, 0);
        ZipPut32(common, e.Crc);
        ZipPut32(common, compressed);
        ZipPut32(common, e.UncompressedSize);
        ZipPut16(common, static_cast<uint32_t>(e.Name.size()));
        ZipPut16(common, 0);
        ZipPut32(out, 0x04034B50);
        out += common + e.Name + e.Data;
        ZipPut32(directory, 0x02014B50);
        ZipPut16(directory, 20);
        directory += common;
        ZipPut16(directory, 0);
        ZipPut16(directory, 0);
        ZipPut16(directory, 0);
        ZipPut32(directory, 0x20);
        ZipPut32(directory, offset);
        directory += e.Name;
    }
    // Must be read before the directory is appended, since the end record stores where it starts.
    const uint32_t directoryOffset = static_cast<uint32_t>(out.size());
    out += directory;
    ZipPut32(out, 0x06054B50);
    // Covers two 16-bit disk numbers, both 0.
    ZipPut32(out, 0);
    ZipPut16(out, static_cast<uint32_t>(entries.size()));
    ZipPut16(out, static_cast<uint32_t>(entries.size()));
    ZipPut32(out, static_cast<uint32_t>(directory.size()));
    ZipPut32(out, directoryOffset);
    // No archive comment, which makes the end record exactly 22 bytes long.
    ZipPut16(out, 0);
    return out;
}
