#pragma once
// Strict reading of decimal numbers from stored texts.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The value of the whole text read as one number of type T; nothing for an empty text,
// any other character or a value beyond T's range.
template <class T> std::optional<T> ReadWholeDecimal(std::string_view text)
{
    T value = 0;
    const char *end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// Only decimal digits (signs and blanks refused), within 32 bits.
inline std::optional<uint32_t> ReadUnsignedDecimal(std::string_view text)
{
    return ReadWholeDecimal<uint32_t>(text);
}

// Decimal digits with an optional leading '-' ('+' and blanks refused), within the signed
// 32-bit range.
inline std::optional<int32_t> ReadSignedDecimal(std::string_view text)
{
    return ReadWholeDecimal<int32_t>(text);
}

// The same for UTF-16 text; a unit outside ASCII is never a digit.
inline std::optional<int32_t> ReadSignedDecimal(std::u16string_view text)
{
    std::string ascii;
    ascii.reserve(text.size());
    for (const char16_t unit : text) {
        if (unit > 0x7F)
            return std::nullopt;
        ascii.push_back(static_cast<char>(unit));
    }
    return ReadSignedDecimal(std::string_view(ascii));
}
