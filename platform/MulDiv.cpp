/*
 * Scales integers through a 64-bit product, rounds the truncated quotient by its remainder and
 * clamps last.
 */
#include "platform/MulDiv.h"

#include <cstdlib>
#include <limits>

namespace platform {

int32_t ClampToInt32(int64_t value)
{
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int32_t MulDiv(int32_t value, int32_t numerator, int32_t denominator)
{
    if (denominator == 0)
        return 0;
    int64_t product = int64_t(value) * numerator;
    int64_t quotient = product / denominator;
    int64_t remainder = product % denominator;
    // The sign comes from the operands because the quotient may be 0: -1 * 1 / 2 leaves remainder
    // -1, and 2 >= 2 moves the result to -1.
    if (2 * std::llabs(remainder) >= std::llabs(int64_t(denominator)))
        quotient += ((product < 0) == (denominator < 0)) ? 1 : -1;
    return ClampToInt32(quotient);
}

} // namespace platform
