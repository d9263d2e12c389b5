#include "foundation/UnderlineStyles.h"

namespace {

// None, single, words only, double, dotted, thick, dash, dash-dot, dash-dot-dot, wave,
// thick dotted, thick dash, thick dash-dot, thick dash-dot-dot, heavy wave, long dash,
// double wave, thick long dash.
constexpr uint8_t kUnderlineCodes[kUnderlineStyleCount] = {0,  1,  2,  3,  4,  6,  7,  9,  10,
                                                           11, 20, 23, 25, 26, 27, 39, 43, 55};

} // namespace

uint8_t UnderlineStyleCode(int32_t index)
{
    return index >= 0 && index < kUnderlineStyleCount ? kUnderlineCodes[index] : 0;
}

int32_t UnderlineStyleIndex(int32_t code)
{
    for (int32_t i = 0; i < kUnderlineStyleCount; ++i)
        if (kUnderlineCodes[i] == code)
            return i;
    return -1;
}
