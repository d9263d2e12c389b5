/*
 * Keeps one process-wide percentage and scales lengths in place by it through MulDiv; at 100 a
 * value is left exactly as it was.
 */
#include "foundation/InterfaceScale.h"

#include "platform/MulDiv.h"

namespace {

int32_t scalePercent = 100;

} // namespace

int32_t InterfaceScalePercent()
{
    return scalePercent;
}

void SetInterfaceScalePercent(int32_t percent)
{
    scalePercent = percent;
}

void ScaleByUIPercent(int32_t &value, int32_t cap)
{
    if (scalePercent == 100)
        return;
    int32_t factor = cap != 0 && scalePercent >= cap ? cap : scalePercent;
    value = platform::MulDiv(value, factor, 100);
}
