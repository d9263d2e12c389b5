/*
 * Works out what a ruler drag does to margins, indents, tab stops and columns, without drawing or
 * changing the document itself. BeginRulerDrag turns a hit into a drag holding start values and
 * equal working values; MoveRulerDrag then converts pointer pixels to twips, snaps and limits
 * them, and updates the working values. DraggedState writes these into a copy of the ruler state,
 * from which a layout can be built for DragFeedbackPosition, and RulerDragChange turns the
 * finished drag into one change for the document. The functions keep no state between calls, so
 * the caller holds the drag, the state and the layout and passes them in each time.
 */
#include "docwindow/rulers/TRulerDrag.h"

#include "document/tables/TableGeometry.h"
#include "document/view/RulerUnitScale.h"
#include "foundation/MeasureUnits.h"
#include "foundation/TTabManager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int32_t kMinTextWidth = 180;     // twips a margin drag leaves between the margins
constexpr int32_t kHeaderFooterShare = 40; // percent of the page height a distance may take
constexpr int32_t kMinColumnWidth = 720;   // twips a gap move leaves each column
constexpr int32_t kGapShareNumerator = 4;  // an edge drag leaves a fifth of the column
constexpr int32_t kGapShareDenominator = 5;
constexpr uint8_t kRequestedSectionFormat = 255;
constexpr int32_t kPercent = 100;
// Indexes into StartIndents and DragIndents, which hold the first-line, left and right indents in
// this order.
constexpr int kFirst = 0, kLeft = 1, kRight = 2;

// The grid gets the value the drag began with as well as the new one. Equal-width columns do not
// come through here; they have their own search in SnapEqualColumnGap.
int32_t Snap(int32_t value, int32_t start, bool alt)
{
    return SnapToRulerGrid(value, start, {}, alt);
}

// MarginFieldOf yields this pair for the footer story alone: the footer area's upper edge is the
// page's bottom margin, so its value grows upwards from the band's bottom.
bool TopEdgeMovesBottom(uint8_t field, uint8_t edge)
{
    return edge == meTop && field == mfBottom;
}

// The mirror case for the header story: the lower edge of the header area sets the top margin,
// measured downwards from the band's top.
bool BottomEdgeMovesTop(uint8_t field, uint8_t edge)
{
    return edge == meBottom && field == mfTop;
}

// The page setup field of a margin field.
template <typename Setup> auto &FieldRef(Setup &setup, uint8_t field)
{
    // Setup is deduced, so a const page setup gives a const reference for reading and a writable
    // one gives a reference that can be assigned to.
    switch (field) {
    case mfLeft:
        return setup.LeftMargin;
    case mfRight:
        return setup.RightMargin;
    case mfTop:
        return setup.TopMargin;
    case mfBottom:
        return setup.BottomMargin;
    case mfHeader:
        return setup.HeaderDistance;
    default:
        return setup.FooterDistance;
    }
}

// The largest value a margin field may take. A side margin may grow until 180 twips of text
// remain: on a page 12240 wide with a right margin of 1800, the left one stops at 10260. Header
// and footer distances stop at 40 percent of the height, 6336 on a page 15840 high.
int32_t MarginBound(const TPageSetup &s, uint8_t field)
{
    switch (field) {
    case mfLeft:
        return s.PageWidth - s.RightMargin - kMinTextWidth;
    case mfRight:
        return s.PageWidth - s.LeftMargin - kMinTextWidth;
    case mfTop:
        return s.PageHeight - s.BottomMargin - kMinTextWidth;
    case mfBottom:
        return s.PageHeight - s.TopMargin - kMinTextWidth;
    default:
        return s.PageHeight * kHeaderFooterShare / kPercent;
    }
}

// The pixel distance of the dragged edge from the band end its value is measured from.
int32_t EdgeDistance(uint8_t edge, uint8_t field, const TRulerLayout &l, int32_t p)
{
    const TRect &band = l.BandRect;
    switch (edge) {
    case meLeft:
        return p - band.left;
    case meRight:
        return band.right - p;
    case meTop:
        return TopEdgeMovesBottom(field, edge) ? band.bottom - p : p - band.top;
    default:
        return BottomEdgeMovesTop(field, edge) ? p - band.top : band.bottom - p;
    }
}

// Measures the edge at the press from the same band end as EdgeDistance, so that subtracting the
// two gives the pointer's travel. In the two crossed cases the text rectangle's edge is not used;
// the pixels come from the margin value.
int32_t StartEdgePixels(uint8_t edge, uint8_t field, const TRulerState &state,
                        const TRulerLayout &l)
{
    if (TopEdgeMovesBottom(field, edge) || BottomEdgeMovesTop(field, edge))
        return RulerPixels(state, MarginFieldValue(state.PageSetup, field));
    switch (edge) {
    case meLeft:
        return l.TextRect.left - l.BandRect.left;
    case meRight:
        return l.BandRect.right - l.TextRect.right;
    case meTop:
        return l.TextRect.top - l.BandRect.top;
    default:
        return l.BandRect.bottom - l.TextRect.bottom;
    }
}

// Adds the pointer's travel to the start value instead of converting the whole distance, so pixel
// rounding does not shift a margin that was not moved. With a start of 1800 twips at 120 pixels
// and 15 twips per pixel, a distance of 130 gives 1800 + 150 = 1950 before snapping. A start
// distance of zero pixels converts the distance directly.
int32_t MoveMargin(TRulerDrag &d, const TRulerState &state, const TRulerLayout &l, int32_t p,
                   bool alt)
{
    const uint8_t field = MarginFieldOf(d.DragKind, state.Story);
    const int32_t distance = std::max(0, EdgeDistance(d.DragKind, field, l, p));
    const int32_t moved = d.StartPixels != 0 ? distance - d.StartPixels : distance;
    int32_t value =
        d.StartPixels != 0 ? d.StartValue + RulerTwips(state, moved) : RulerTwips(state, moved);
    // The bound comes after the snap, so a grid step cannot carry the value past it; at the bound
    // the value may lie off the grid.
    value = std::min(Snap(value, d.StartValue, alt), MarginBound(state.PageSetup, field));
    // The bottom margin may not drop below the footer distance. Such a move is ignored, so
    // DragValue stays at the last accepted value.
    if (TopEdgeMovesBottom(field, d.DragKind) && state.Story == rsFooter &&
        value < state.PageSetup.FooterDistance)
        return 0;
    if (value == d.DragValue)
        return 0;
    d.DragValue = value;
    return kEventRulerMarginChanged;
}

// Works in twips from the column's left side, inside the cell's left offset. New values are
// derived from the indents at the press and not from the previous move, so repeated moves add up
// no error.
int32_t MoveIndent(TRulerDrag &d, const TRulerState &state, const TRulerLayout &l, int32_t p,
                   bool alt)
{
    const int32_t column = l.Column.WidthTwips;
    const int32_t at = RulerTwips(state, p - l.Origin) - state.CellLeft;
    int32_t *v = d.DragIndents;
    const int32_t *s = d.StartIndents;
    const int32_t before[3] = {v[0], v[1], v[2]};
    switch (d.DragKind) {
    case ikFirstLine: {
        // The marker stands at left plus first-line indent, while the stored first-line indent is
        // relative to the left one. With left 720 and the marker dragged to 1080, the stored value
        // becomes 360. Raising the upper limit to zero keeps the clamp's limits in order when the
        // column width is negative and the margin is not.
        const int32_t sum = std::clamp(Snap(at, s[kLeft] + s[kFirst], alt),
                                       -state.PageSetup.LeftMargin, std::max(column, 0));
        v[kFirst] = sum - v[kLeft];
        break;
    }
    case ikLeftMarker:
    case ikLeftBox: {
        const int32_t left =
            std::clamp(Snap(at, s[kLeft], alt), -state.PageSetup.LeftMargin, std::max(column, 0));
        v[kLeft] = left;
        // The marker leaves the first line in place, the box carries it along. From left 720 and
        // first 360, a move to 1080 gives first 0 with the marker, so the line still starts at
        // 1080; with the box first stays 360 and the line starts at 1440.
        v[kFirst] = d.DragKind == ikLeftMarker ? s[kFirst] - (left - s[kLeft]) : s[kFirst];
        break;
    }
    default:
        // The right indent counts inwards from the column's right side, less the cell's right
        // offset: in a column of 9000 without cell offsets, a pointer at 8280 gives 720.
        v[kRight] = std::clamp(Snap(column - at - state.CellRight, s[kRight], alt),
                               -state.PageSetup.RightMargin, std::max(column, 0));
    }
    // Compares with the values before this move, not with those at the press, so moving back to
    // the start is reported as a change too.
    return std::equal(before, before + 3, v) ? 0 : kEventRulerIndentChanged;
}

// Moves the tab stop or marks it for removal. The tab table itself stays untouched until
// RulerDragChange builds the new one.
int32_t MoveTab(TRulerDrag &d, const TRulerState &state, const TRulerLayout &l, TPoint p, bool alt)
{
    const int32_t position = RulerTwips(state, p.x - l.Origin) - state.CellLeft;
    const int32_t snapped = Snap(position, d.TabStart, alt);
    const TTabTable &tabs = TabManager().Table(state.ParAttrs.TabTable);
    const int32_t at = FindTabIndex(tabs, snapped);
    // The dragged stop is still in the table at its old place, so finding it there does not block
    // a return to that place.
    const bool free = at < 0 || at == d.DragTab;
    // Leaving the strip or reaching zero marks the stop for removal but keeps TabPos, and only the
    // first such move is reported. This test precedes the occupied one, so a stop can be pulled
    // off the ruler above another stop.
    if (!PointInRect(l.ColumnStrip, p) || snapped <= 0) {
        const bool was = d.TabRemoving;
        d.TabRemoving = true;
        return was ? 0 : kEventRulerTabMoved;
    }
    // A place held by another stop is skipped, leaving the drag as it was. The same position
    // counts as news while the removal mark is set, because that mark must then be cleared.
    if (!free || (snapped == d.TabPos && !d.TabRemoving))
        return 0;
    d.TabRemoving = false;
    d.TabPos = snapped;
    return kEventRulerTabMoved;
}

// The edges of the equal layout with gap g: column i's right edge, or column i + 1's left.
int32_t EqualEdge(int32_t textWidth, int32_t count, int32_t column, bool rightEdge, int32_t g)
{
    // For 9000 twips, three columns and a gap of 720 the width is (9000 - 1440) / 3 = 2520. The
    // gap after column 1 then runs from 2 * 2520 + 720 = 5760 to 2 * 3240 = 6480; rightEdge picks
    // the second.
    const int32_t width = (textWidth - g * (count - 1)) / count;
    return rightEdge ? (column + 1) * (width + g) : (column + 1) * width + column * g;
}

int32_t MoveColumnEdge(TRulerDrag &d, const TRulerState &state, const TRulerLayout &l, int32_t p,
                       bool alt)
{
    const int32_t pointer = RulerTwips(state, p - l.TextRect.left);
    // Equal columns share one gap, so moving one edge moves the others as well. The gap is
    // searched for instead of measured, and alt has no part in it.
    if (state.Section.EqualWidths != 0) {
        const int32_t gap =
            SnapEqualColumnGap(state, d.DragColumn, d.GapRightEdge, pointer, d.ColGap);
        if (gap == d.NewGap)
            return 0;
        d.NewGap = gap;
        return kEventRulerMarginChanged;
    }
    TColumnGeometry column{};
    GetColumnGeometry(state.Section, state.PageSetup, d.DragColumn, column);
    // The pointer's gap is snapped first, so the bound of the neighbouring column holds.
    const int32_t reach = d.GapRightEdge ? pointer - column.Left - d.ColWidth
                                         : column.Left + d.ColWidth + d.ColGap - pointer;
    // The gap and the column it grows into share a fixed total, of which the gap gets four fifths
    // at most. A gap of 720 beside a next column of 3600 makes 4320, so the gap stops at 3456 and
    // the column keeps 864.
    const int32_t share = d.GapRightEdge ? d.ColGap + d.NextColWidth : d.ColWidth + d.ColGap;
    const int32_t gap = std::max(
        0, std::min(share * kGapShareNumerator / kGapShareDenominator, Snap(reach, d.ColGap, alt)));
    if (gap == d.NewGap)
        return 0;
    d.NewGap = gap;
    // The column on the dragged side gives or takes what the gap gains or loses, so the total and
    // the other column stay the same.
    if (d.GapRightEdge)
        d.NewNextWidth = d.ColGap + d.NextColWidth - gap;
    else
        d.NewWidth = d.ColWidth + d.ColGap - gap;
    return kEventRulerMarginChanged;
}

// Shifts a gap of constant size between two columns, with the pointer at the gap's middle; half
// the gap is taken off to find the left column's right edge.
int32_t MoveColumnGap(TRulerDrag &d, const TRulerState &state, const TRulerLayout &l, int32_t p,
                      bool alt)
{
    TColumnGeometry column{};
    GetColumnGeometry(state.Section, state.PageSetup, d.DragColumn, column);
    const int32_t pointer = RulerTwips(state, p - l.TextRect.left);
    int32_t width = pointer - d.ColGap / 2 - column.Left;
    // A column already narrower than 720 twips uses its own width as the limit, so starting a drag
    // does not widen it.
    width = std::max(width, std::min(kMinColumnWidth, d.ColWidth));
    width = Snap(width, d.ColWidth, alt);
    // The same protection for the right neighbour: two columns of 3000 allow the left one up to
    // 5280, while a neighbour already below 720 allows no growth at all.
    width = std::min(width, std::max(d.ColWidth + d.NextColWidth - kMinColumnWidth, d.ColWidth));
    if (width == d.NewWidth)
        return 0;
    d.NewWidth = width;
    d.NewNextWidth = d.ColWidth + d.NextColWidth - width;
    return kEventRulerMarginChanged;
}

void BeginMargin(uint8_t edge, const TRulerState &state, const TRulerLayout &l, TRulerDrag &d)
{
    const uint8_t field = MarginFieldOf(edge, state.Story);
    d.DragMode = rdMargin;
    d.DragKind = edge;
    d.StartValue = d.DragValue = MarginFieldValue(state.PageSetup, field);
    d.StartPixels = StartEdgePixels(edge, field, state, l);
}

// The left side and the right side are asked for separately, since ShownIndents may pick different
// attributes for each. The working copy starts equal, so indents that are not dragged keep their
// values.
void BeginIndent(uint8_t kind, const TRulerState &state, TRulerDrag &d)
{
    const TParAttrs &sides = ShownIndents(state, false);
    const TParAttrs &right = ShownIndents(state, true);
    d.DragMode = rdIndent;
    d.DragKind = kind;
    d.StartIndents[kFirst] = sides.FirstIndent;
    d.StartIndents[kLeft] = sides.LeftIndent;
    d.StartIndents[kRight] = right.RightIndent;
    std::copy(d.StartIndents, d.StartIndents + 3, d.DragIndents);
}

// Needs a column after the hit one. The gap is taken from the geometry, so it is found the same
// way for equal and individual widths: lefts of 0 and 3240 with a width of 2520 give 720.
void BeginColumns(const TRulerHit &hit, const TRulerState &state, TRulerDrag &d)
{
    TColumnGeometry column{}, next{};
    GetColumnGeometry(state.Section, state.PageSetup, hit.Column, column);
    GetColumnGeometry(state.Section, state.PageSetup, hit.Column + 1, next);
    d.DragMode = hit.Code == rhGapGrip ? rdColumnGap : rdColumnEdge;
    d.GapRightEdge = hit.Code == rhGapRightEdge;
    d.DragColumn = hit.Column;
    d.ColWidth = d.NewWidth = column.Width;
    d.ColGap = d.NewGap = next.Left - column.Left - column.Width;
    d.NextColWidth = d.NewNextWidth = next.Width;
}

// The new columns of a column drag written into the section block.
void ApplyColumns(const TRulerDrag &d, TSectionFormat &section)
{
    // Equal columns store one gap for the whole section; the entries of the single columns are
    // left alone.
    if (section.EqualWidths != 0) {
        section.ColumnGap = d.NewGap;
        return;
    }
    TColumnGeometry &column = section.Columns[d.DragColumn];
    column.Width = d.NewWidth;
    column.Gap = d.NewGap;
    section.Columns[d.DragColumn + 1].Width = d.NewNextWidth;
}

bool ColumnsChanged(const TRulerDrag &d)
{
    return d.NewGap != d.ColGap || d.NewWidth != d.ColWidth || d.NewNextWidth != d.NextColWidth;
}

} // namespace

// Maps a dragged edge to the page setup field it changes. In a header the top edge is the header
// distance and the bottom edge the top margin; in a footer the top edge is the bottom margin and
// the bottom edge the footer distance.
uint8_t MarginFieldOf(uint8_t edge, uint8_t story)
{
    switch (edge) {
    case meLeft:
        return mfLeft;
    case meRight:
        return mfRight;
    case meTop:
        return story == rsHeader ? mfHeader : story == rsFooter ? mfBottom : mfTop;
    default:
        return story == rsHeader ? mfTop : story == rsFooter ? mfFooter : mfBottom;
    }
}

int32_t MarginFieldValue(const TPageSetup &setup, uint8_t field)
{
    return FieldRef(setup, field);
}

// Returns false for a hit that starts no drag; the drag has then already been reset, apart from
// the grab offset, so an earlier drag does not survive the call.
bool BeginRulerDrag(const TRulerHit &hit, const TRulerState &state, const TRulerLayout &layout,
                    TRulerDrag &drag)
{
    drag = {};
    drag.GrabOffset = hit.Offset;
    switch (hit.Code) {
    case rhLeftMarginEdge:
    case rhRightMarginEdge:
    case rhTopMarginEdge:
    case rhBottomMarginEdge: {
        static constexpr uint8_t kEdges[] = {meLeft, meRight, meTop, meBottom};
        const int index = hit.Code == rhLeftMarginEdge    ? 0
                          : hit.Code == rhRightMarginEdge ? 1
                          : hit.Code == rhTopMarginEdge   ? 2
                                                          : 3;
        BeginMargin(kEdges[index], state, layout, drag);
        return true;
    }
    case rhFirstIndent:
    case rhLeftIndent:
    case rhLeftIndentBox:
    case rhRightIndent:
        // The difference of the hit codes becomes the indent kind, so the four indent codes and
        // the ik constants must keep the same order.
        BeginIndent(static_cast<uint8_t>(hit.Code - rhFirstIndent), state, drag);
        return true;
    case rhTabStop: {
        const TTabTable &tabs = TabManager().Table(state.ParAttrs.TabTable);
        drag.DragMode = rdTab;
        drag.DragTab = hit.Tab;
        drag.TabStart = drag.TabPos = TabWordPosition(tabs[hit.Tab]);
        return true;
    }
    case rhGapLeftEdge:
    case rhGapGrip:
    case rhGapRightEdge:
        BeginColumns(hit, state, drag);
        return true;
    default:
        return false;
    }
}

// Returns an event code when a working value changed and 0 when nothing did. DragTab and
// DragColumn index the state's tab table and columns, so the state passed must hold the same lists
// as at the press.
int32_t MoveRulerDrag(TRulerDrag &drag, const TRulerState &state, const TRulerLayout &layout,
                      TPoint pointer, bool alt)
{
    // Taking off the grab offset keeps the edge from jumping to the pointer: with an offset of 3,
    // a pointer at 203 puts the edge at 200.
    TPoint p = pointer;
    (layout.Vertical ? p.y : p.x) -= drag.GrabOffset;
    const int32_t along = layout.Vertical ? p.y : p.x;
    switch (drag.DragMode) {
    case rdMargin:
        return MoveMargin(drag, state, layout, along, alt);
    case rdIndent:
        return MoveIndent(drag, state, layout, along, alt);
    case rdTab:
        // A tab stop also needs the height, to notice when the pointer leaves the strip.
        return MoveTab(drag, state, layout, {p.x, pointer.y}, alt);
    case rdColumnEdge:
        return MoveColumnEdge(drag, state, layout, along, alt);
    case rdColumnGap:
        return MoveColumnGap(drag, state, layout, along, alt);
    default:
        return 0;
    }
}

// Tab drags return the state unchanged, as their feedback is worked out from the drag itself.
TRulerState DraggedState(const TRulerDrag &drag, const TRulerState &state)
{
    TRulerState out = state;
    switch (drag.DragMode) {
    case rdMargin: {
        TPageSetup &s = out.PageSetup;
        FieldRef(s, MarginFieldOf(drag.DragKind, state.Story)) = drag.DragValue;
        // The text width follows from the margins and the column widths from the text width, so
        // they are renewed in this order.
        s.TextWidth = s.PageWidth - s.LeftMargin - s.RightMargin;
        FitColumnWidthsToTextWidth(out.Section, s);
        break;
    }
    case rdIndent:
        SetParAttr(out.ParAttrs, pfFirstIndent, drag.DragIndents[kFirst]);
        SetParAttr(out.ParAttrs, pfLeftIndent, drag.DragIndents[kLeft]);
        SetParAttr(out.ParAttrs, pfRightIndent, drag.DragIndents[kRight]);
        break;
    case rdColumnEdge:
    case rdColumnGap:
        ApplyColumns(drag, out.Section);
        break;
    default:
        break;
    }
    return out;
}

// A drag that ends where it began returns the change with its Kind untouched.
TRulerChange RulerDragChange(const TRulerDrag &drag, const TRulerState &state)
{
    TRulerChange change;
    switch (drag.DragMode) {
    case rdMargin: {
        if (drag.DragValue == drag.StartValue)
            break;
        uint8_t field = MarginFieldOf(drag.DragKind, state.Story);
        int32_t value = drag.DragValue;
        const TPageSetup &s = state.PageSetup;
        const int32_t distance = TopEdgeMovesBottom(field, drag.DragKind)   ? s.FooterDistance
                                 : BottomEdgeMovesTop(field, drag.DragKind) ? s.HeaderDistance
                                                                            : INT32_MIN;
        // Crossing the header or footer distance puts the margin back to its start value, and the
        // change still goes out with that value. With a distance of 720 and a start of 1440, a
        // release at 700 gives 1440 while 720 is accepted; from a start of 600, a release at 720
        // gives 600 again. INT32_MIN marks edges without this limit.
        if (distance != INT32_MIN &&
            (value < distance || (value == distance && value >= drag.StartValue)))
            value = drag.StartValue;
        // The checks above use the sides as the ruler shows them; with exchanged margins the value
        // belongs to the opposite field of the page setup.
        if (state.MarginsExchanged && (field == mfLeft || field == mfRight))
            field = field == mfLeft ? mfRight : mfLeft;
        ClearPageSetup(change.PageSetup);
        FieldRef(change.PageSetup, field) = value;
        change.Kind = rcPageSetup;
        break;
    }
    case rdIndent: {
        if (std::equal(drag.StartIndents, drag.StartIndents + 3, drag.DragIndents))
            break;
        ClearParAttrs(change.Indents);
        // A left marker drag alters two indents at once, so the first-line and left ones travel
        // together; the right one goes alone and leaves them out of the change.
        if (drag.DragKind == ikRight) {
            SetParAttr(change.Indents, pfRightIndent, drag.DragIndents[kRight]);
        } else {
            SetParAttr(change.Indents, pfFirstIndent, drag.DragIndents[kFirst]);
            SetParAttr(change.Indents, pfLeftIndent, drag.DragIndents[kLeft]);
        }
        change.Kind = rcIndents;
        break;
    }
    case rdTab: {
        if (drag.TabPos == drag.TabStart && !drag.TabRemoving)
            break;
        change.Tabs = TabManager().Table(state.ParAttrs.TabTable);
        // Type and leader must be read before the erase, after which the index no longer refers to
        // this stop. The stop is then added at its new position and the list sorted, as it may
        // have passed others.
        const TTabStop stop = UnpackTabWord(change.Tabs[drag.DragTab]);
        change.Tabs.erase(change.Tabs.begin() + drag.DragTab);
        if (!drag.TabRemoving)
            AddTab(change.Tabs, drag.TabPos, stop.Type, stop.Leader);
        SortTabList(change.Tabs);
        change.Kind = rcTabs;
        break;
    }
    case rdColumnEdge:
    case rdColumnGap:
        if (!ColumnsChanged(drag))
            break;
        change.Section = state.Section;
        ApplyColumns(drag, change.Section);
        change.Section.BreakFlag = kRequestedSectionFormat;
        change.Kind = rcColumns;
        break;
    default:
        break;
    }
    return change;
}

// Returns the position a click would give a new tab stop, or 0 when there is none: left of the
// column, beyond its width or on an existing stop. Zero can serve as this mark because a usable
// position is above it. INT32_MIN stands in for the start value, as no drag is under way.
int32_t RulerTabCandidate(const TRulerState &state, const TRulerLayout &layout, int32_t x, bool alt)
{
    const int32_t raw = RulerTwips(state, x - layout.Origin) - state.CellLeft;
    const int32_t position = SnapToRulerGrid(raw, INT32_MIN, {}, alt);
    if (position <= 0 || position > layout.Column.WidthTwips)
        return 0;
    if (!IsParAttrUnset(state.ParAttrs, pfTabTable) &&
        TabListHasPosition(TabManager().Table(state.ParAttrs.TabTable), position))
        return 0;
    return position;
}

// On false, full tells a full list from an unusable place. It is settled before the position is
// looked at, and tabs then holds the existing stops unchanged.
bool AddRulerTab(const TRulerState &state, const TRulerLayout &layout, int32_t x, int32_t kind,
                 bool alt, TTabTable &tabs, bool &full)
{
    tabs = IsParAttrUnset(state.ParAttrs, pfTabTable) ? TTabTable{}
                                                      : TabManager().Table(state.ParAttrs.TabTable);
    full = static_cast<int32_t>(tabs.size()) >= kMaxTabCount;
    if (full)
        return false;
    const int32_t position = RulerTabCandidate(state, layout, x, alt);
    if (position == 0)
        return false;
    AddTab(tabs, position, kind, tlNone);
    SortTabList(tabs);
    return true;
}

// Tries multiples of a step and keeps the gap whose edge lies nearest the pointer. With 9000
// twips, two columns, a step of 90 and the gap's left edge at 4100, a gap of 810 puts the edge at
// 4095 and 720 puts it at 4140, so 810 wins.
int32_t SnapEqualColumnGap(const TRulerState &state, int32_t column, bool rightEdge,
                           int32_t pointer, int32_t startGap)
{
    const TMeasureUnit unit = static_cast<TMeasureUnit>(state.Unit);
    const RulerUnitScale &scale = GetRulerUnitScale(unit);
    // Half a subdivision of the unit's base step, in twips. The minimum of 1 keeps the division
    // that sets the loop's start from dividing by zero.
    const int32_t step = std::max<int32_t>(
        1, static_cast<int32_t>(std::lround(UnitHundredthsToTwips(scale.BaseStep, unit) /
                                            (2.0 * scale.Subdivisions))));
    const int32_t textWidth = state.PageSetup.TextWidth;
    // At least two columns are assumed, so the width division has a valid divisor and there is a
    // gap to measure.
    const int32_t count = std::max(2, state.Section.ColumnCount);
    // The start gap competes too, even off the grid, and is replaced only by a strictly nearer
    // one. Among equally near multiples the larger wins, since the loop runs downwards.
    int32_t best = startGap;
    int64_t bestDistance =
        std::llabs(int64_t(EqualEdge(textWidth, count, column, rightEdge, best)) - pointer);
    for (int32_t n = textWidth / step; n >= 0; --n) {
        const int32_t gap = n * step;
        if (textWidth - gap * (count - 1) < 0)
            continue; // the columns would have no width left
        const int64_t distance =
            std::llabs(int64_t(EqualEdge(textWidth, count, column, rightEdge, gap)) - pointer);
        if (distance < bestDistance) {
            best = gap;
            bestDistance = distance;
        }
    }
    return best;
}

// Margin edges, indent markers and gaps are read from the layout, so it must be laid out from the
// dragged state for the line to follow the pointer. The crossed header and footer edges and tab
// stops are placed from the drag's own values.
int32_t DragFeedbackPosition(const TRulerDrag &drag, const TRulerState &state,
                             const TRulerLayout &layout)
{
    const TRulerLayout &l = layout;
    switch (drag.DragMode) {
    case rdMargin: {
        const uint8_t field = MarginFieldOf(drag.DragKind, state.Story);
        if (drag.DragKind == meLeft)
            return l.TextRect.left;
        if (drag.DragKind == meRight)
            return l.TextRect.right;
        if (TopEdgeMovesBottom(field, drag.DragKind))
            return l.BandRect.bottom - RulerPixels(state, drag.DragValue);
        if (BottomEdgeMovesTop(field, drag.DragKind))
            return l.BandRect.top + RulerPixels(state, drag.DragValue);
        return drag.DragKind == meTop ? l.TextRect.top : l.TextRect.bottom;
    }
    case rdIndent:
        return drag.DragKind == ikFirstLine ? l.Markers.FirstX
               : drag.DragKind == ikRight   ? l.Markers.RightX
                                            : l.Markers.LeftX;
    case rdTab:
        return l.Origin + RulerPixels(state, state.CellLeft + drag.TabPos);
    default: {
        // Finds the gap by its column, not by its place in the list; without a match no line is
        // shown.
        for (const TRulerGap &gap : l.Gaps)
            if (gap.Column == drag.DragColumn) {
                if (drag.DragMode == rdColumnGap)
                    return (gap.Rect.left + gap.Rect.right) / 2;
                return drag.GapRightEdge ? gap.Rect.right : gap.Rect.left;
            }
        return kNoTrackLine;
    }
    }
}

// Shows the stored values, not marker positions: a first-line marker at 1080 over a left indent of
// 720 reads as 360 twips. A gap move shows both column widths, and a stop marked for removal still
// shows its last position.
AnsiString DragValueText(const TRulerDrag &drag)
{
    switch (drag.DragMode) {
    case rdMargin:
        return FormatMeasure(drag.DragValue);
    case rdIndent:
        return FormatMeasure(drag.DragIndents[drag.DragKind == ikFirstLine ? kFirst
                                              : drag.DragKind == ikRight   ? kRight
                                                                           : kLeft]);
    case rdTab:
        return FormatMeasure(drag.TabPos);
    case rdColumnEdge:
        return FormatMeasure(drag.NewGap);
    case rdColumnGap:
        return FormatMeasure(drag.NewWidth) + "     " + FormatMeasure(drag.NewNextWidth);
    default:
        return {};
    }
}
