#pragma once
// An integer field of a byte-exact record, stored without alignment. Such records are
// copied into and out of byte buffers at any offset, and a plain packed member could not
// be bound to a reference (as comparisons and std::min do) without undefined behaviour.
// Reads and writes go through memcpy; the value converts to and from T implicitly.
#include <cstring>
#include <type_traits>

template <class T> class UnalignedInt
{
    static_assert(std::is_integral_v<T>);

public:
    UnalignedInt() = default;
    explicit UnalignedInt(T value) { *this = value; }

    operator T() const
    {
        T value;
        std::memcpy(&value, bytes_, sizeof value);
        return value;
    }
    UnalignedInt &operator=(T value)
    {
        std::memcpy(bytes_, &value, sizeof value);
        return *this;
    }

private:
    unsigned char bytes_[sizeof(T)];
};
