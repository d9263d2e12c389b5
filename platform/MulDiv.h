#pragma once
// value × numerator / denominator with a 64-bit intermediate, rounded to nearest with
// halves away from zero, as the system's own MulDiv rounds.
#include <cstdint>

namespace platform {

// A result beyond the 32-bit range is clamped to it; a zero denominator gives 0.
int32_t MulDiv(int32_t value, int32_t numerator, int32_t denominator);

// Narrows a 64-bit result, clamping it to the 32-bit range.
int32_t ClampToInt32(int64_t value);

} // namespace platform
