/*
 * Gives steady-clock milliseconds cut to 32 bits; they wrap after about 49.7 days, so compare by
 * unsigned subtraction.
 */
#include "platform/TickCount.h"

#include <chrono>

namespace platform {

uint32_t TickCount()
{
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

} // namespace platform
