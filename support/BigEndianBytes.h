#pragma once
// Builds font tables and other big-endian records byte by byte, for tests and benchmarks
// that make their own input.
#include <cstdint>
#include <string>

inline void AppendU16(std::string &out, uint32_t value)
{
    out += char(value >> 8 & 0xFF);
    out += char(value & 0xFF);
}

inline void AppendU32(std::string &out, uint32_t value)
{
    AppendU16(out, value >> 16);
    AppendU16(out, value & 0xFFFF);
}
