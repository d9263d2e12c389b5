/*
 * Keeps table borders as pixel intervals that do not overlap, one lane per direction and position,
 * and turns them into rectangles. Add cuts a lane at each segment end and picks one border per
 * piece, Merged walks the lanes in order of position and joins the equal neighbours this cutting
 * leaves, and DrawBorderSegments clips the result to the box before it calls fill.
 */
#include "layout/tables/BorderSegments.h"

#include <algorithm>

namespace {

bool SameBorder(const TBorderLine &a, const TBorderLine &b)
{
    return a.Width == b.Width && a.Type == b.Type && a.Color == b.Color && a.Spacing == b.Spacing;
}

// The border of the lane covering x, nil when none does.
const BorderSegment *CoveringAt(const std::vector<BorderSegment> &lane, int32_t x)
{
    // The pieces of a lane do not overlap, so the first hit is the only one.
    for (const BorderSegment &s : lane)
        if (s.Start <= x && x < s.End)
            return &s;
    return nullptr;
}

} // namespace

void BorderSegments::Add(bool vertical, const TBorderLine &line, int32_t pos, int32_t start,
                         int32_t end)
{
    if (end <= start)
        return;
    Lane &lane = lanes_[vertical][pos];
    // Every end becomes a cut, so a piece between two cuts lies wholly inside or outside a
    // segment. Adding 5 to 15 over 0 to 10 cuts at 0, 5, 10 and 15; only 5 to 10 has two
    // candidates.
    std::vector<int32_t> cuts{start, end};
    for (const BorderSegment &s : lane)
        cuts.insert(cuts.end(), {s.Start, s.End});
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    Lane result;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const int32_t from = cuts[i];
        const int32_t to = cuts[i + 1];
        const BorderSegment *old = CoveringAt(lane, from);
        const bool inNew = start <= from && from < end;
        if (!old && !inNew)
            continue;
        // On a tie the border already in the lane stays.
        const bool newWins = inNew && (!old || CompareBorderLines(line, old->Line) > 0);
        result.push_back({pos, from, to, newWins ? line : old->Line});
    }
    lane = std::move(result);
}

std::vector<BorderSegment> BorderSegments::Merged(bool vertical) const
{
    std::vector<BorderSegment> merged;
    for (const auto &[pos, lane] : lanes_[vertical]) {
        for (const BorderSegment &s : lane) {
            BorderSegment *last = merged.empty() ? nullptr : &merged.back();
            if (last && last->Pos == pos && last->End == s.Start && SameBorder(last->Line, s.Line))
                last->End = s.End;
            else
                merged.push_back(s);
        }
    }
    return merged;
}

void BorderSegments::Clear()
{
    lanes_[0].clear();
    lanes_[1].clear();
}

void DrawBorderSegments(const std::vector<BorderSegment> &segments, bool vertical, int32_t boxWidth,
                        int32_t boxHeight,
                        const std::function<int32_t(const TBorderLine &)> &thickness,
                        const std::function<void(const TRect &, const TBorderLine &)> &fill)
{
    const int32_t length = vertical ? boxHeight : boxWidth;
    const int32_t across = vertical ? boxWidth : boxHeight;
    for (const BorderSegment &s : segments) {
        const int32_t t = std::max(1, thickness(s.Line));
        const int32_t from = std::max(0, s.Start);
        const int32_t to = std::min(length, s.End);
        // A border at the box edge moves inward instead of being cut: across 100, t 3 and Pos 100
        // give near 97 and far 100. The inner max keeps the clamp's upper bound from falling below
        // 0 when the border is thicker than the box.
        const int32_t near = std::clamp(s.Pos - t / 2, 0, std::max(0, across - t));
        const int32_t far = std::min(across, near + t);
        if (to <= from || far <= near)
            continue;
        fill(vertical ? TRect{near, from, far, to} : TRect{from, near, to, far}, s.Line);
    }
}
