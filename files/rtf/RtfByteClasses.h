#pragma once
// Byte classes of RTF text: letters of control words, hexadecimal digits and plain text.
#include <array>
#include <cstdint>

namespace rtfbytes {

constexpr std::array<uint8_t, 256> MakeLetterTable()
{
    std::array<uint8_t, 256> t{};
    for (int c = 'a'; c <= 'z'; ++c) {
        t[c] = static_cast<uint8_t>(c);
        t[c - 'a' + 'A'] = static_cast<uint8_t>(c);
    }
    return t;
}

constexpr std::array<uint8_t, 256> MakeHexTable()
{
    std::array<uint8_t, 256> t{};
    t.fill(255);
    for (int c = 0; c < 10; ++c)
        t['0' + c] = static_cast<uint8_t>(c);
    for (int c = 0; c < 6; ++c) {
        t['a' + c] = static_cast<uint8_t>(10 + c);
        t['A' + c] = static_cast<uint8_t>(10 + c);
    }
    return t;
}

constexpr std::array<bool, 256> MakePlainTable()
{
    std::array<bool, 256> t{};
    for (int c = 0x20; c < 256; ++c)
        t[c] = c != '\\' && c != '{' && c != '}' && c != 0xA0;
    return t;
}

} // namespace rtfbytes

// An ASCII letter in lower case; 0 for every other byte.
inline constexpr std::array<uint8_t, 256> kRtfLetterTable = rtfbytes::MakeLetterTable();
// 0-15 for hexadecimal digits; 255 for every other byte.
inline constexpr std::array<uint8_t, 256> kRtfHexTable = rtfbytes::MakeHexTable();
// Bytes that are plain text in RTF.
inline constexpr std::array<bool, 256> kRtfPlainTable = rtfbytes::MakePlainTable();
