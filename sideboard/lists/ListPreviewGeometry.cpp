/*
 * Computes the vertical placement of preview items in pixels. The geometry comes first: the number
 * of levels shown, the gaps around a line and the first level. The layout of the complete preview
 * is then derived from that same geometry, so both must be computed from the same frame.
 */
#include "sideboard/lists/ListPreviewGeometry.h"

#include "document/TAutoList.h"

#include <algorithm>

namespace {

constexpr int32_t kLinesPerItem = 2;
constexpr int32_t kMinShownLevels = 2;
// What a truncated preview adds to its full width, for the pop-up's border.
constexpr int32_t kTruncatedExtraWidth = 20;

int32_t ShownLevels(const TListPreviewFrame &frame, bool &cramped)
{
    if (frame.LevelsShown != kPreviewFitLevels)
        return frame.LevelsShown;
    // Each item takes two lines. Height 170 with line height 14 gives (170 - 14) / 28 = 5 levels.
    // Height 40 gives 0, which marks the preview as cramped, yet two levels are still reported as
    // shown.
    int32_t shown = (frame.Height - 2 * kPreviewMargin) / (kLinesPerItem * frame.LineHeight);
    cramped = shown <= 1;
    return std::min(kListLevelCount, std::max(kMinShownLevels, shown));
}

int32_t FirstShown(const TListPreviewFrame &frame, const TListPreviewGeometry &g)
{
    // kPreviewNoLevel is negative, so a preview without a current level also starts at the first
    // item.
    if (frame.SingleLevel || frame.Level <= 0)
        return 0;
    // When cramped, the current level goes to the top, where it has the best chance to be seen.
    if (g.Cramped)
        return frame.Level;
    // With nine levels and five shown, level 5 gives 5 - 2 = 3, so items 3 to 7 appear. Level 8
    // would give 6 but is held at 4, which keeps the window full.
    return std::min(kListLevelCount - g.Shown, std::max(0, frame.Level - g.Shown / 2));
}

} // namespace

int32_t TListPreviewGeometry::LastItem() const
{
    return std::min(kListLevelCount - 1, First + Shown - 1);
}

int32_t TListPreviewGeometry::LineCentre(int32_t item, int32_t line) const
{
    const int32_t top = Step * (item - First) * kLinesPerItem + kPreviewMargin;
    return top + Step * line + GapAbove + LineHeight / 2;
}

TListPreviewGeometry ComputeListPreviewGeometry(const TListPreviewFrame &frame)
{
    TListPreviewGeometry g;
    // A line height of at least 1 keeps the division in ShownLevels away from zero; raising Shown
    // to 1 does the same for the spare space below.
    g.LineHeight = std::max(1, frame.LineHeight);
    TListPreviewFrame checked = frame;
    checked.LineHeight = g.LineHeight;
    g.Shown = std::max(1, ShownLevels(checked, g.Cramped));
    const int32_t spare =
        std::max(0, (frame.Height - kLinesPerItem * g.LineHeight * g.Shown - 2 * kPreviewMargin) /
                        (kLinesPerItem * g.Shown));
    // Spare pixels are counted per line, and an odd one goes above. Height 170, line height 14 and
    // 5 levels leave 16 pixels for 10 lines, so spare is 1: gap above 1, below 0, step 15.
    g.GapBelow = spare > 1 ? spare / 2 : 0;
    g.GapAbove = spare - g.GapBelow;
    g.Step = g.GapAbove + g.LineHeight + g.GapBelow;
    g.First = FirstShown(frame, g);
    return g;
}

TListPreviewLayout ComputeListPreviewLayout(const TListPreviewFrame &frame,
                                            const TListPreviewGeometry &g)
{
    TListPreviewLayout layout;
    layout.FullWidth = std::max(frame.ContentWidth, frame.Width);
    const int32_t items = frame.SingleLevel ? std::max(kMinShownLevels, g.Shown) : kListLevelCount;
    layout.FullHeight = std::max(frame.Height, items * g.Step * kLinesPerItem + 2 * kPreviewMargin);
    layout.FirstShownOffset = g.Step * g.First * kLinesPerItem;
    const bool truncated = frame.Width < layout.FullWidth || g.Cramped ||
                           (!frame.SingleLevel && g.Shown < kListLevelCount);
    layout.Truncated = truncated ? 1 : 0;
    // The border is added only after the truncation test, which compares the frame with the plain
    // content width.
    if (truncated)
        layout.FullWidth += kTruncatedExtraWidth;
    return layout;
}
