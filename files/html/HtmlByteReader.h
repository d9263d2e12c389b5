#pragma once
// Characters of UTF-8 bytes, one at a time, never reading past the input. A four-byte
// sequence gives its code point above U+FFFF; a malformed sequence gives U+FFFD and
// consumes only the bytes that belong to it.
#include <cstdint>
#include <string_view>

class HtmlByteReader
{
public:
    explicit HtmlByteReader(std::string_view bytes) : bytes_(bytes) {}

    // The next character; 0 at the end of the input.
    char32_t Next();
    // The byte ahead of the read position; 0 past the end.
    char PeekByte(size_t ahead = 0) const
    {
        return pos_ + ahead < bytes_.size() ? bytes_[pos_ + ahead] : '\0';
    }
    void SkipBytes(size_t count)
    {
        pos_ = count < bytes_.size() - pos_ ? pos_ + count : bytes_.size();
    }

private:
    std::string_view bytes_;
    size_t pos_ = 0;
};
