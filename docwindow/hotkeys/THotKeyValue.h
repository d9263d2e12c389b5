#pragma once
// A hot key as one 32-bit value: byte 0 the first stroke's shift state (1 Shift, 2 Alt,
// 4 Ctrl), byte 1 its virtual key, byte 2 the key of a chord's second stroke (its own
// modifiers are not kept), byte 3 zero. 0 means no key.
#include <cstdint>

using THotKeyValue = uint32_t;

constexpr THotKeyValue MakeHotKey(uint8_t shift, uint8_t key, uint8_t secondKey = 0)
{
    return shift | static_cast<uint32_t>(key) << 8 | static_cast<uint32_t>(secondKey) << 16;
}

constexpr uint8_t HotKeyShift(THotKeyValue value)
{
    return value & 0xFF;
}
constexpr uint8_t HotKeyKey(THotKeyValue value)
{
    return (value >> 8) & 0xFF;
}
constexpr uint8_t HotKeySecondKey(THotKeyValue value)
{
    return (value >> 16) & 0xFF;
}

// Whether the key may not be assigned: the navigation keys without Alt, and the keys the
// window system keeps for itself (a chord's second stroke counts with the first stroke's
// shift state).
bool IsReservedHotKey(THotKeyValue value);
