#pragma once
// Reads integers of one byte order out of a block of bytes taken from outside. Every read
// is checked against the end of the block: a read past it gives 0 and marks the view as
// failed, so a parser reads its fixed fields and tests ok() once. Counts taken from the
// data are checked with Has() before a loop uses them.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

enum class ByteOrder
{
    BigEndian,
    LittleEndian,
};

template <ByteOrder Order> class CheckedByteView
{
public:
    explicit CheckedByteView(std::string_view bytes) : bytes_(bytes) {}

    size_t Size() const { return bytes_.size(); }
    bool ok() const { return ok_; }

    // Whether count bytes from offset lie inside the block (no overflow for any input).
    bool Has(size_t offset, size_t count) const
    {
        return offset <= bytes_.size() && count <= bytes_.size() - offset;
    }

    uint8_t U8(size_t offset) const { return static_cast<uint8_t>(Read(offset, 1)); }
    uint16_t U16(size_t offset) const { return static_cast<uint16_t>(Read(offset, 2)); }
    int16_t S16(size_t offset) const { return static_cast<int16_t>(U16(offset)); }
    uint32_t U32(size_t offset) const { return static_cast<uint32_t>(Read(offset, 4)); }
    int32_t S32(size_t offset) const { return static_cast<int32_t>(U32(offset)); }

    // The bytes from offset on, count of them; empty (and failed) when they do not fit.
    std::string_view Sub(size_t offset, size_t count) const
    {
        if (!Has(offset, count)) {
            ok_ = false;
            return {};
        }
        return bytes_.substr(offset, count);
    }

private:
    uint64_t Read(size_t offset, size_t count) const
    {
        if (!Has(offset, count)) {
            ok_ = false;
            return 0;
        }
        uint64_t value = 0;
        for (size_t i = 0; i < count; ++i) {
            const size_t at = Order == ByteOrder::BigEndian ? i : count - 1 - i;
            value = value << 8 | static_cast<uint8_t>(bytes_[offset + at]);
        }
        return value;
    }

    std::string_view bytes_;
    mutable bool ok_ = true;
};

} // namespace platform
