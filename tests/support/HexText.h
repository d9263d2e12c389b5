#pragma once
// Bytes as the lower-case hexadecimal digits RTF picture data is written in.
#include <string>
#include <string_view>

inline std::string HexText(std::string_view bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}
