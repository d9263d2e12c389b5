/*
 * Converts sizes given for 96 DPI to the screen's DPI.
 */
#include "foundation/PanelMetrics.h"

#include "foundation/ScreenUnits.h"

namespace {

constexpr int32_t kBaseDpi = 96;
constexpr int32_t kPanelTopOffsetAt96 = 24;
constexpr int32_t kListItemHeightAt96 = 18;

} // namespace

int32_t ScaleFrom96Dpi(int32_t pixels)
{
    // Multiplying first keeps the fraction: 18 at 120 DPI gives 2160 / 96 = 22, not 18.
    return pixels * ScreenDpi() / kBaseDpi;
}

int32_t GetPanelTopOffset()
{
    return ScaleFrom96Dpi(kPanelTopOffsetAt96);
}

int32_t GetListItemHeight()
{
    return ScaleFrom96Dpi(kListItemHeightAt96);
}
