#include "app/shell/statusbar/StatusBarPanels.h"

#include <algorithm>

namespace {

// Panels up to this one give way, from it down to the first, when the bar is too narrow.
constexpr int kLastPanelThatGivesWay = spWritingTarget;
// Panels up to this one are preceded by a separator; the ones after it share the right
// edge with it.
constexpr int kLastSeparatedPanel = spDraftView;

bool Has(TPanelSet set, int panel)
{
    return (set & PanelBit(panel)) != 0;
}

int32_t EdgeSeparators(const TStatusBarFrame &frame)
{
    return (frame.startsAtFrameLeft ? 0 : frame.separator) +
           (frame.spansFrame ? 0 : frame.separator);
}

int32_t NeededWidth(const TStatusBarFrame &frame, TPanelSet panels,
                    const std::array<int32_t, kStatusPanelCount> &widths)
{
    int32_t needed = EdgeSeparators(frame);
    for (int panel = 0; panel < kStatusPanelCount; ++panel)
        if (Has(panels, panel))
            needed += widths[panel] + (panel <= kLastSeparatedPanel ? frame.separator : 0);
    return needed;
}

bool Inside(const TRect &rect, TPoint point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
           point.y < rect.bottom;
}

} // namespace

bool IsClickablePanel(int panel, bool saveEnabled)
{
    switch (panel) {
    case spStatusIcons:
    case spWritingTime:
    case spWritingSpeed:
    case spZoomSlider:
        return false;
    case spModified:
        return saveEnabled;
    default:
        return panel >= 0 && panel < kStatusPanelCount;
    }
}

bool TStatusBarLayout::FitPanels(const TStatusBarFrame &frame, TPanelSet enabled,
                                 const std::array<int32_t, kStatusPanelCount> &widths)
{
    TPanelSet hidden = 0;
    int32_t needed = NeededWidth(frame, enabled, widths);
    for (int panel = kLastPanelThatGivesWay; panel >= 0 && frame.width < needed; --panel)
        if (Has(enabled, panel)) {
            hidden |= PanelBit(panel);
            needed -= widths[panel] + frame.separator;
        }
    const bool changed = hidden != hidden_;
    hidden_ = hidden;
    shown_ = enabled & ~hidden;
    PlacePanels(frame, widths);
    return changed;
}

void TStatusBarLayout::PlacePanels(const TStatusBarFrame &frame,
                                   const std::array<int32_t, kStatusPanelCount> &widths)
{
    // The right-hand group stands at the right edge: it moves right by what is spare.
    int32_t spare = frame.width - EdgeSeparators(frame);
    for (int panel = 0; panel < kStatusPanelCount; ++panel)
        if (Has(shown_, panel))
            spare -= widths[panel] + (panel < kLastSeparatedPanel ? frame.separator : 0);
    spare = std::max(spare, 0);
    int32_t x = frame.startsAtFrameLeft ? -frame.separator : 0;
    bool rightGroupPlaced = false;
    for (int panel = 0; panel < kStatusPanelCount; ++panel) {
        rects_[panel] = TRect{};
        if (!Has(shown_, panel))
            continue;
        // The right-hand group is preceded by one separator whichever of its panels
        // comes first.
        const bool firstOfRightGroup = panel >= kLastSeparatedPanel && !rightGroupPlaced;
        if (panel <= kLastSeparatedPanel || firstOfRightGroup)
            x += frame.separator;
        if (firstOfRightGroup) {
            x += spare;
            rightGroupPlaced = true;
        }
        rects_[panel] = TRect{x, frame.separator, x + widths[panel], frame.height};
        x += widths[panel];
    }
}

uint8_t TStatusBarLayout::PanelAt(TPoint point) const
{
    for (int panel = kStatusPanelCount - 1; panel >= 0; --panel)
        if (Has(shown_, panel) && Inside(rects_[panel], point))
            return uint8_t(panel);
    return kNoPanel;
}
