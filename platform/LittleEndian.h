#pragma once
// Little-endian integers at any byte address, the order of the program's own binary
// records (the instance channel, data packs, byte buffers) whatever the machine's.
#include <cstdint>
#include <string>

namespace platform {

inline uint16_t ReadLittleEndian16(const void *at)
{
    const auto *bytes = static_cast<const uint8_t *>(at);
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

inline uint32_t ReadLittleEndian32(const void *at)
{
    const auto *bytes = static_cast<const uint8_t *>(at);
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
           uint32_t(bytes[3]) << 24;
}

inline void WriteLittleEndian16(void *at, uint16_t value)
{
    auto *bytes = static_cast<uint8_t *>(at);
    bytes[0] = static_cast<uint8_t>(value);
    bytes[1] = static_cast<uint8_t>(value >> 8);
}

inline void WriteLittleEndian32(void *at, uint32_t value)
{
    auto *bytes = static_cast<uint8_t *>(at);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

// Appended to bytes being built (BMP and metafile writers).
inline void AppendLittleEndian16(std::string &out, uint32_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
}

inline void AppendLittleEndian32(std::string &out, uint32_t value)
{
    AppendLittleEndian16(out, value & 0xFFFF);
    AppendLittleEndian16(out, value >> 16);
}

} // namespace platform
