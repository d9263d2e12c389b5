/*
 * Finds the zone of a laid-out ruler that a point falls in, working purely on the rectangles of
 * TRulerLayout. A vertical ruler is settled by one list of overlapping zones. A horizontal one
 * starts from such a list and then lets cell edges, column gaps, and finally markers and tab stops
 * override the result, so the order of these steps is the priority between them. The offset
 * returned is the distance from the line the zone stands for.
 */
#include "docwindow/rulers/RulerHitTest.h"

namespace {

constexpr int32_t kGripReachX = 1; // the grip answers a pixel beyond its sides
constexpr int32_t kGripInsetY = 2; // and from 2 pixels below the band's top to above its bottom

// Later zones win over earlier ones, as they lie on top.
struct Zone
{
    TRect rect;
    uint8_t code;
    int32_t reference;
};

// The loop does not stop at a match, so the last zone in the list that holds the point decides
// both code and offset. With no match the hit stays rhNothing. A point at 97 in an edge zone whose
// reference is 100 gives Offset -3.
TRulerHit FirstOf(std::initializer_list<Zone> zones, TPoint point, int32_t along)
{
    TRulerHit hit;
    for (const Zone &zone : zones)
        if (PointInRect(zone.rect, point)) {
            hit.Code = zone.code;
            hit.Offset = along - zone.reference;
        }
    return hit;
}

TRulerHit HitVertical(const TRulerLayout &l, const TRulerState &state, TPoint p,
                      const TRulerMetrics &m)
{
    // With white space hidden the layout has no margin zones and its text zone fills the band, so
    // there is no edge to drag.
    if (state.WhiteSpaceHidden && !state.PrintPreview)
        return {};
    const TRect &text = l.TextRect;
    // The grab strips lie on the margin side of the text edge. They come last in the list, so they
    // still win where a margin is narrower than MarginGrab.
    const TRect topEdge{l.BandRect.left, text.top - m.MarginGrab, l.BandRect.right, text.top};
    const TRect bottomEdge{l.BandRect.left, text.bottom, l.BandRect.right,
                           text.bottom + m.MarginGrab};
    return FirstOf({{text, rhText, text.top},
                    {l.LeftMarginRect, rhTopMargin, text.top},
                    {l.RightMarginRect, rhBottomMargin, text.bottom},
                    {topEdge, rhTopMarginEdge, text.top},
                    {bottomEdge, rhBottomMarginEdge, text.bottom}},
                   p, p.y);
}

bool HitGap(const TRulerLayout &l, const TRulerState &state, TPoint p, const TRulerMetrics &m,
            TRulerHit &hit)
{
    for (const TRulerGap &gap : l.Gaps) {
        // The reach extends GapGrab beyond both sides. For a gap from 100 to 136 with GapGrab 3 it
        // covers 97 to 138: 97 to 102 is the left edge, 103 to 132 the inside, 133 to 138 the
        // right edge.
        const TRect reach{gap.Rect.left - m.GapGrab, l.TextRect.top, gap.Rect.right + m.GapGrab,
                          l.TextRect.bottom};
        if (!PointInRect(reach, p))
            continue;
        hit.Column = gap.Column;
        if (p.x < gap.Rect.left + m.GapGrab) {
            hit.Code = rhGapLeftEdge;
            hit.Offset = p.x - gap.Rect.left;
        } else if (p.x < gap.Rect.right - m.GapGrab) {
            const TRect grip{gap.Grip.left - kGripReachX, l.BandRect.top + kGripInsetY,
                             gap.Grip.right + kGripReachX, l.BandRect.bottom - kGripInsetY};
            // The layout gives a grip rectangle to gaps of unequal columns alone, so the width
            // test must come before the rectangle is used.
            const bool onGrip = state.Section.EqualWidths == 0 && PointInRect(grip, p);
            hit.Code = onGrip ? rhGapGrip : rhInGap;
            // Both the grip and the plain gap measure from the middle of the gap, 118 in a gap
            // from 100 to 136.
            hit.Offset = p.x - (gap.Rect.left + gap.Rect.right) / 2;
        } else {
            hit.Code = rhGapRightEdge;
            hit.Offset = p.x - gap.Rect.right;
        }
        return true;
    }
    return false;
}

// Unlike FirstOf, the first match wins here: the first line marker goes before the left one where
// they overlap, and a marker goes before a tab stop under it. The hit is left untouched when
// nothing matches.
bool HitMarkersAndTabs(const TRulerLayout &l, TPoint p, TRulerHit &hit)
{
    const TRulerMarkers &k = l.Markers;
    const Zone markers[] = {{k.First, rhFirstIndent, k.FirstX},
                            {k.Left, rhLeftIndent, k.LeftX},
                            {k.Box, rhLeftIndentBox, k.LeftX},
                            {k.Right, rhRightIndent, k.RightX}};
    for (const Zone &zone : markers)
        if (PointInRect(zone.rect, p)) {
            hit.Code = zone.code;
            hit.Offset = p.x - zone.reference;
            return true;
        }
    for (const TRulerTab &tab : l.Tabs)
        if (PointInRect(tab.Glyph, p)) {
            hit.Code = rhTabStop;
            hit.Tab = tab.Index;
            hit.Offset = p.x - tab.X;
            return true;
        }
    return false;
}

TRulerHit HitHorizontal(const TRulerLayout &l, const TRulerState &state, TPoint p,
                        const TRulerMetrics &m)
{
    const TRect &text = l.TextRect;
    const TRect leftEdge{text.left - m.MarginGrab, text.top, text.left, text.bottom};
    const TRect rightEdge{text.right, text.top, text.right + m.MarginGrab, text.bottom};
    TRulerHit hit = FirstOf({{l.ColumnStrip, rhColumnStrip, l.Origin},
                             {text, rhText, l.Origin},
                             {l.LeftMarginRect, rhLeftMargin, text.left},
                             {l.RightMarginRect, rhRightMargin, text.right},
                             {leftEdge, rhLeftMarginEdge, text.left},
                             {rightEdge, rhRightMarginEdge, text.right},
                             {l.TabSelector, rhTabSelector, 0}},
                            p, p.x);
    const bool marginCode = hit.Code == rhLeftMargin || hit.Code == rhLeftMarginEdge ||
                            hit.Code == rhRightMarginEdge || hit.Code == rhRightMargin;
    // Outside print layout the side zones are just the draft gap, not page margins that could be
    // changed.
    if (state.ViewMode != 0 && marginCode)
        hit = {};
    for (const TRect &edge : l.CellEdges)
        if (PointInRect(edge, p))
            hit = {rhCellEdge, 0, -1, -1};
    // Returning here keeps the markers and tab stops from taking over a point that belongs to a
    // column gap.
    if (HitGap(l, state, p, m, hit))
        return hit;
    // Without this test the marker rectangles, which are not laid out for such a ruler, would
    // still be searched.
    if (l.ShowsMarkers)
        HitMarkersAndTabs(l, p, hit);
    return hit;
}

} // namespace

TRulerHit RulerHitTest(const TRulerLayout &layout, const TRulerState &state, TPoint point,
                       const TRulerMetrics &metrics)
{
    return layout.Vertical ? HitVertical(layout, state, point, metrics)
                           : HitHorizontal(layout, state, point, metrics);
}
