#pragma once
// Strict reading of unsigned decimal numbers from stored texts.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

// The value of a text made only of decimal digits; nothing for an empty text, any other
// character (signs and blanks included) or a value beyond 32 bits.
inline std::optional<uint32_t> ReadUnsignedDecimal(std::string_view text)
{
    uint32_t value = 0;
    const char *end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}
