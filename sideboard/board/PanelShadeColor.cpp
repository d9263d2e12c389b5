/*
 * Derives the shade from the current colour scheme, with a fixed grey for dark mode.
 */
#include "sideboard/board/PanelShadeColor.h"

namespace {

constexpr uint32_t kDarkShade = 0x606060;
constexpr uint32_t kShadePercent = 97;
constexpr uint32_t kChannelBits = 8;
constexpr uint32_t kChannelMask = 0xFF;
constexpr int32_t kChannels = 3;

} // namespace

uint32_t PanelShadeColorOf(const TGuiColors &colors)
{
    if (colors.Dark)
        return kDarkShade;
    uint32_t shade = 0;
    for (int32_t channel = 0; channel < kChannels; ++channel) {
        const uint32_t shift = kChannelBits * channel;
        const uint32_t value = (colors.ToolbarBackground >> shift) & kChannelMask;
        // Each channel is scaled apart and rounded down: 240 gives 240 × 97 / 100 = 232. Bits
        // above the three channels are dropped.
        shade |= (value * kShadePercent / 100) << shift;
    }
    return shade;
}

uint32_t GetPanelShadeColor()
{
    return PanelShadeColorOf(GuiColors());
}
