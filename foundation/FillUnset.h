#pragma once
// Attribute records mark a value that is not given (or mixed over a selection) with
// 0x80000000.
#include <cstdint>

inline void FillUnset(int32_t *values, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        values[i] = INT32_MIN;
}
