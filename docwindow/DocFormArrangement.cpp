/*
 * Decides which rulers and scroll bars a pane shows and computes their rectangles. Visibility is
 * settled first, from the option bytes, the view and zoom modes and full screen; the rectangles
 * follow from it, and the text area comes last as what the visible controls leave.
 */
#include "docwindow/DocFormArrangement.h"

#include "forms/ScrollBarExModel.h"

namespace {

constexpr uint32_t kFullScreenRulers = 0x4;
constexpr uint32_t kFullScreenScrollBars = 0x8;

// Byte n is counted from the lowest: 0x030001 gives 1 for n = 0, 0 for n = 1 and 3 for n = 2.
uint8_t ControlByte(uint32_t controls, int32_t n)
{
    return static_cast<uint8_t>(controls >> (8 * n));
}

// Full screen hides what its option word does not allow.
bool FullScreenAllows(const DocFormArrangeInput &in, uint32_t bit)
{
    return !in.FullScreen || (in.FullScreenGui & bit) != 0;
}

bool RulerWanted(const DocFormArrangeInput &in)
{
    return !in.CustomizingToolbars && ControlByte(in.ViewControls, 0) != 0 &&
           FullScreenAllows(in, kFullScreenRulers) && in.ViewMode != 2;
}

bool VerRulerWanted(const DocFormArrangeInput &in)
{
    return !in.CustomizingToolbars && ControlByte(in.ViewControls, 1) != 0 && in.ViewMode == 0 &&
           FullScreenAllows(in, kFullScreenRulers);
}

bool ScrollBarAllowed(const DocFormArrangeInput &in, uint8_t which)
{
    // This byte is a choice, not a yes or no: 1 is the horizontal bar alone, 2 the vertical alone,
    // 3 both.
    const uint8_t bars = ControlByte(in.ViewControls, 2);
    return !in.CustomizingToolbars && (bars == which || bars == 3) &&
           FullScreenAllows(in, kFullScreenScrollBars);
}

bool HScrollWanted(const DocFormArrangeInput &in)
{
    return ScrollBarAllowed(in, 1) && (in.ViewMode == 1 || in.ViewMode == 2 || in.ZoomMode == 0);
}

} // namespace

TRect DocFormTextArea(const TRect &pane, const DocFormArrangement &controls,
                      const DocFormArrangeInput &sizes)
{
    TRect area = pane;
    if (controls.VerRulerVisible)
        area.left += sizes.VerRulerWidth;
    if (controls.RulerVisible)
        area.top += sizes.RulerHeight;
    if (controls.VScrollVisible)
        area.right -= sizes.VScrollWidth;
    if (controls.HScrollVisible)
        area.bottom -= sizes.HScrollHeight;
    return area;
}

DocFormArrangement ArrangeDocFormControls(const DocFormArrangeInput &in)
{
    DocFormArrangement out;
    const TRect &pane = in.Pane;
    out.RulerVisible = RulerWanted(in);
    out.VerRulerVisible = VerRulerWanted(in);
    out.VScrollAllowed = ScrollBarAllowed(in, 2);
    // Must be set before the horizontal bar's test, which measures the width left by the flags
    // already in out: a pane 800 wide less a ruler of 24 and a bar of 16 leaves 760, so content of
    // 761 needs the bar.
    out.VScrollVisible = out.VScrollAllowed && in.VerticalRangeNotEmpty;
    // The horizontal bar shows only when the content is wider than the text area it
    // would leave without itself.
    out.HScrollVisible =
        HScrollWanted(in) && in.ContentWidth > DocFormTextArea(pane, out, in).Width();

    // The strip is kept free whenever the bar is allowed, even while it is hidden, so the
    // horizontal bar and the ruler keep their width as the vertical range changes.
    const int32_t vBarWidth = out.VScrollAllowed ? in.VScrollWidth : 0;
    if (out.HScrollVisible) {
        out.HScrollPage = pane.Width() - vBarWidth;
        out.HScroll = {pane.left, pane.bottom - in.HScrollHeight, pane.right - vBarWidth,
                       pane.bottom};
    }
    if (out.VScrollVisible) {
        out.VScrollParts = kBarArrowsAndTrack;
        // The vertical bar runs the full pane height and the horizontal one stops short of it, so
        // the corner belongs to the vertical bar.
        if (out.HScrollVisible)
            out.VScrollParts |= BarPartBit(kBarEndBox);
        if (in.BrowseButtons)
            out.VScrollParts |= kBarExtraButtons;
        out.VScrollPage = pane.Height();
        out.VScroll = {pane.right - in.VScrollWidth, pane.top, pane.right, pane.bottom};
    }
    const int32_t rulerHeight = out.RulerVisible ? in.RulerHeight : 0;
    if (out.RulerVisible)
        out.Ruler = {pane.left, pane.top, pane.right - vBarWidth, pane.top + in.RulerHeight};
    if (out.VerRulerVisible) {
        const int32_t hBarHeight = out.HScrollVisible ? in.HScrollHeight : 0;
        out.VerRuler = {pane.left, pane.top + rulerHeight, pane.left + in.VerRulerWidth,
                        pane.bottom - hBarHeight};
    }
    out.TextArea = DocFormTextArea(pane, out, in);
    return out;
}
