/*
 * Works out which toolbars of a band are shown, where each starts and how long it is, by
 * arithmetic on the input alone. ArrangeBand first measures the visible toolbars. If they are too
 * long together, it sets room aside for the scroll buttons and picks the first toolbar to show, by
 * the type to reveal and then by the space left over. The final loop places toolbars until one
 * does not fit.
 */
#include "app/shell/toolbars/BandArrangement.h"

#include <algorithm>

namespace {

class Band
{
public:
    explicit Band(const TBandArrangeInput &in) : in_(in) {}

    bool IsVisible(int type) const
    {
        // The range test must come first, because shifting by a negative count or by 32 and more
        // is undefined.
        return type >= 0 && type < kBandBarCount && (in_.Visible >> type) & 1u;
    }
    // A toolbar longer than the band is cut to the band's length, so it can still be shown alone.
    int32_t Effective(int type, int32_t along) const { return std::min(in_.Sizes[type], along); }

    // L plus each visible type's effective size less the overlap, from first to last.
    int32_t Span(int first, int last, int32_t along) const
    {
        // Sizes 100 and 60 with a line of 1 give 1 + 99 + 59 = 159, as the two share a line.
        int32_t total = in_.LineWidth;
        for (int type = std::max(first, 0); type <= last && type < kBandBarCount; ++type)
            if (IsVisible(type))
                total += Effective(type, along) - in_.LineWidth;
        return total;
    }

    // The first shown type when the reveal type must come into view.
    int RevealFrom(int firstShown, int32_t along) const
    {
        const int reveal = in_.Reveal;
        // The earliest start that still fits the reveal type wins, so a type already in view moves
        // nothing.
        for (int j = firstShown; j <= reveal; ++j)
            if (IsVisible(j) && Span(j, reveal, along) <= along)
                return j;
        // Reached only when the reveal type lies before the first shown one; the search then
        // begins at that type, which becomes the start.
        for (int j = std::min(firstShown - 1, reveal); j >= 0; --j)
            if (IsVisible(j) && Span(j, reveal, along) <= along)
                return j;
        return firstShown;
    }

private:
    const TBandArrangeInput &in_;
};

} // namespace

TBandArrangement ArrangeBand(const TBandArrangeInput &in)
{
    const Band band(in);
    const int32_t L = in.LineWidth;
    TBandArrangement out;
    int32_t along = in.Along;
    int firstVisible = -1;
    int visibleCount = 0;
    for (int type = 0; type < kBandBarCount; ++type)
        if (band.IsVisible(type)) {
            if (firstVisible < 0)
                firstVisible = type;
            ++visibleCount;
        }
    const int32_t total = band.Span(0, kBandBarCount - 1, along);
    int firstShown = std::max(in.FirstShown, firstVisible);
    out.Scrolled = visibleCount >= 2 && total > along;
    int32_t position = 0;
    if (out.Scrolled) {
        // A top band 500 long with buttons of 24 keeps 452 for toolbars, starting at 24.
        const int32_t d = (in.Vertical ? L : 0) + in.ScrollButtonSize;
        along -= 2 * d;
        position = d;
        firstShown = std::min(firstShown, kBandBarCount - 1);
        while (firstShown > 0 && !band.IsVisible(firstShown))
            --firstShown;
        if (in.Reveal >= 0 && band.IsVisible(in.Reveal))
            firstShown = band.RevealFrom(firstShown, along);
        int32_t filled = band.Span(firstShown, kBandBarCount - 1, along);
        while (firstShown >= 1 && filled < along) {
            int previous = firstShown - 1;
            while (previous >= 0 && !band.IsVisible(previous))
                --previous;
            if (previous < 0)
                break;
            // With 452 available, 300 filled and a previous toolbar of 150, a line of 1 gives 449,
            // so that toolbar is taken in.
            const int32_t grown = filled + band.Effective(previous, along) - L;
            if (grown > along)
                break;
            firstShown = previous;
            filled = grown;
        }
        out.BackEnabled = firstVisible < firstShown;
        // filled counts everything from the first shown toolbar to the last type, so an excess
        // means some toolbar at the end is left out.
        out.ForwardEnabled = filled > along;
    } else {
        firstShown = 0;
    }
    out.FirstShown = firstShown;
    const int32_t limit = position + along;
    bool passed = false;
    for (int type = 0; type < kBandBarCount; ++type) {
        if (!band.IsVisible(type) || type < firstShown || passed)
            continue;
        const int32_t size = band.Effective(type, along);
        if (position + size > limit) {
            // Later toolbars are skipped even if a smaller one would fit, which keeps the shown
            // ones consecutive.
            passed = true;
            continue;
        }
        out.Shown[type] = true;
        out.Position[type] = position;
        out.Size[type] = size;
        out.LastShown = type;
        position += size - L;
        if (type == kBandHelpToolbar && !in.Vertical && !out.Scrolled) {
            // In a band 800 wide with a total of 700, Help grows by 100 and a document bar after
            // it moves along to end at 800.
            out.HelpShift = std::max(0, along - total);
            out.Size[type] += out.HelpShift;
            position += out.HelpShift;
        }
    }
    return out;
}
