// The ruler's record, layout, scale, hit codes, drags and hints on hand-made states: a
// US Letter page with one-inch margins at 100 % on a 96-dpi screen, in inches.
#include "docwindow/rulers/RulerHints.h"
#include "docwindow/rulers/RulerHitTest.h"
#include "docwindow/rulers/RulerLayout.h"
#include "docwindow/rulers/RulerMetrics.h"
#include "docwindow/rulers/RulerScale.h"
#include "docwindow/rulers/TRulerDrag.h"
#include "docwindow/rulers/TRulerState.h"
#include "foundation/MeasureUnits.h"
#include "foundation/TTabManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Both rulers lie along the edges of the text area set up below: the horizontal one across the
// top, the vertical one down the left side, starting under it. Sizes are in pixels; at 96 dpi and
// 100 % one pixel is 15 twips, the conversion behind most numbers in these tests.
constexpr TPoint kRulerAt{0, 0};
constexpr TPoint kRulerSize{900, 24};
constexpr TPoint kVerRulerAt{0, 24};
constexpr TPoint kVerRulerSize{24, 676};

// Tests edit the plain state record, lay the ruler out from it, and ask what lies at a point or
// what a drag would change. Nothing is cached between these steps: a layout is computed from the
// state on each call, and a finished drag only yields a change record, so the state stays as the
// test set it. The drag record is kept as a member because several tests read its intermediate
// values after the drag.
class RulerTest : public ::testing::Test
{
protected:
    // Builds the whole state anew, since one test also calls it halfway through to drop its
    // columns before it turns to cell edges. The drag record is not reset.
    void SetUp() override
    {
        state = {};
        SetDefaultParAttrs(state.ParAttrs);
        SetDefaultParAttrs(state.StyleAttrs);
        SetDefaultPageSetup(state.PageSetup);
        // 9360 twips between the margins, which is 624 pixels.
        state.PageSetup.TextWidth = 12240 - 2 * 1440;
        // 816 by 1056 pixels, 8.5 by 11 inches, set 10 pixels in from the corner of the text area;
        // the page therefore starts at x = 24 + 10 = 34 on the horizontal ruler.
        state.PageRect = {10, 10, 826, 1066};
        state.Zoom = 100;
        state.TextArea = {24, 24, 900, 700};
        state.DefaultTab = 720;
        state.Unit = static_cast<uint8_t>(TMeasureUnit::Inch);
        SetDefaultSectionFormat(state.Section);
        // Clearing the state leaves zeros in these pairs, so the value for "no boundary" has to be
        // written into each one.
        for (auto &pair : state.CellEdges)
            pair[0] = pair[1] = kNoCellEdge;
    }

    TRulerLayout Layout() const { return LayOutRuler(state, false, kRulerAt, kRulerSize, metrics); }
    TRulerLayout VerLayout() const
    {
        return LayOutRuler(state, true, kVerRulerAt, kVerRulerSize, metrics);
    }
    uint8_t CodeAt(TPoint p) const { return RulerHitTest(Layout(), state, p, metrics).Code; }
    uint8_t VerCodeAt(TPoint p) const { return RulerHitTest(VerLayout(), state, p, metrics).Code; }

    void SetIndents(int32_t first, int32_t left, int32_t right)
    {
        state.ParAttrs.FirstIndent = first;
        state.ParAttrs.LeftIndent = left;
        state.ParAttrs.RightIndent = right;
    }
    // Paragraph attributes hold only what the tab manager returns for a table, so the stops have
    // to be registered there first.
    void SetTabs(std::initializer_list<int32_t> positions)
    {
        TTabTable tabs;
        for (int32_t position : positions)
            AddTab(tabs, position, ttLeft, tlNone);
        state.ParAttrs.TabTable = TabManager().AddTable(tabs);
    }
    // Two unequal columns: 4000, gap 1360, 4000.
    void SetUnequalColumns()
    {
        // The widths and the gap add up to 9360, exactly the text width.
        state.Section.ColumnCount = 2;
        state.Section.EqualWidths = 0;
        state.Section.Columns[0].Width = 4000;
        state.Section.Columns[0].Gap = 1360;
        state.Section.Columns[1].Width = 4000;
    }

    // Presses at `from`, moves to `to` and answers the change the release would make.
    TRulerChange Drag(TPoint from, TPoint to, bool alt = false)
    {
        // The same layout serves the press and the move, as the drag is measured against the ruler
        // as it stood when pressed.
        const TRulerLayout layout = Layout();
        const TRulerHit hit = RulerHitTest(layout, state, from, metrics);
        // A fatal assertion cannot be used in a function that returns a value, so a drag that
        // fails to begin is reported and the function runs on.
        EXPECT_TRUE(BeginRulerDrag(hit, state, layout, drag)) << "no drag at " << from.x;
        MoveRulerDrag(drag, state, layout, to, alt);
        return RulerDragChange(drag, state);
    }

    TRulerState state{};
    TRulerMetrics metrics;
    TRulerDrag drag;

private:
    // Has to stay ahead of installedUnit_, which is initialized with it; members are destroyed in
    // reverse order, so the installed service goes before the object it refers to.
    FixedMeasureUnit inches_{TMeasureUnit::Inch};
    ScopedService<MeasureUnitSource> installedUnit_{MeasureUnitSourceSlot(), inches_};
};

TEST_F(RulerTest, ScaleStepsAndSubdivisionsFollowTheZoom)
{
    // Steps are in hundredths of the unit: 100 is a number at every inch, 200 at every second inch
    // once the zoom is too small for that.
    struct Case
    {
        int32_t zoom;
        int32_t step, subdivisions;
    };
    for (const Case &c :
         {Case{150, 100, 8}, Case{100, 100, 8}, Case{25, 100, 4}, Case{15, 200, 2}}) {
        const TRulerScale scale = ComputeRulerScale(TMeasureUnit::Inch, c.zoom);
        EXPECT_EQ(scale.MajorStep, c.step) << c.zoom;
        EXPECT_EQ(scale.Subdivisions, c.subdivisions) << c.zoom;
    }
    // At 15 % a tick falls on every odd inch: 2 inches of 14.4 pixels each, halved.
    EXPECT_NEAR(ComputeRulerScale(TMeasureUnit::Inch, 15).SubPixels, 14.4, 0.01);
    EXPECT_EQ(ComputeRulerScale(TMeasureUnit::Centimetre, 100).Subdivisions, 4);
    EXPECT_EQ(ComputeRulerScale(TMeasureUnit::Millimetre, 50).Subdivisions, 5);
}

TEST_F(RulerTest, LayoutPlacesMarginsTextAndColumnStrip)
{
    // The page spans 34..850; a margin of 96 pixels on each side leaves the text at 130..754.
    const TRulerLayout l = Layout();
    EXPECT_EQ(l.BandRect, (TRect{34, 5, 850, 18}));
    EXPECT_EQ(l.TextRect, (TRect{130, 5, 754, 18}));
    EXPECT_EQ(l.LeftMarginRect.right, 127) << "stops the grab width short of the text";
    EXPECT_EQ(l.RightMarginRect.left, 757);
    EXPECT_EQ(l.ColumnStrip, (TRect{130, 0, 754, 24}));
    EXPECT_EQ(l.Origin, 130);
    EXPECT_EQ(l.Markers.RightX, 754);
    // Default ticks every half inch to the text's right edge.
    ASSERT_EQ(l.DefaultTicks.size(), 13u);
    // The default tab of 720 twips is 48 pixels, and 624 / 48 gives the 13 ticks, the last of them
    // on the right edge of the text at 754.
    EXPECT_EQ(l.DefaultTicks.front(), 130 + 48);
}

TEST_F(RulerTest, DraftViewsTakeTheDraftGapForMargins)
{
    SetIndents(0, 720, 0); // the markers away from the text's left edge
    state.ViewMode = 1;
    state.DraftGap = 20;
    const TRulerLayout l = Layout();
    EXPECT_EQ(l.TextRect.left - l.BandRect.left, 20);
    // The one-inch margins play no part in this view: 20 pixels on each side replace the 96.
    EXPECT_EQ(l.BandRect.Width(), 624 + 40) << "the text width and two gaps";
    // Margin zones do not answer in the draft views.
    EXPECT_EQ(CodeAt({l.BandRect.left + 5, 10}), rhNothing);
    EXPECT_EQ(CodeAt({l.TextRect.left - 1, 10}), rhNothing);
}

TEST_F(RulerTest, NoMarkersOrTabsAtARowEnd)
{
    SetTabs({2880});
    EXPECT_EQ(Layout().Tabs.size(), 1u);
    state.RowEnd = true;
    const TRulerLayout l = Layout();
    EXPECT_FALSE(l.ShowsMarkers);
    EXPECT_TRUE(l.Tabs.empty());
    EXPECT_TRUE(l.DefaultTicks.empty());
    EXPECT_EQ(CodeAt({130, 14}), rhText) << "the left indent marker is not there";
}

TEST_F(RulerTest, StatesCompareOnlyWhatEachRulerDraws)
{
    const TRulerState base = state;
    struct Case
    {
        const char *what;
        void (*change)(TRulerState &);
        bool horizontalSame, verticalSame;
    };
    // One record serves both rulers, and each must ignore changes it does not draw, or it would
    // repaint for nothing. Page and zoom touch both, while the caret offset alone touches neither.
    const Case cases[] = {
        {"caret offset", [](TRulerState &s) { s.Caret.Offset = 7; }, true, true},
        {"left indent", [](TRulerState &s) { s.ParAttrs.LeftIndent = 720; }, false, true},
        {"page", [](TRulerState &s) { s.PageIndex = 1; }, false, false},
        {"vertical scroll", [](TRulerState &s) { s.Scroll.y = 40; }, true, false},
        {"horizontal scroll", [](TRulerState &s) { s.Scroll.x = 40; }, false, true},
        {"top margin", [](TRulerState &s) { s.PageSetup.TopMargin = 720; }, true, false},
        {"column gap", [](TRulerState &s) { s.Section.ColumnGap = 360; }, false, true},
        {"row end", [](TRulerState &s) { s.RowEnd = true; }, false, true},
        {"zoom", [](TRulerState &s) { s.Zoom = 150; }, false, false},
    };
    for (const Case &c : cases) {
        // Starts from the base again, so the rows do not build on each other.
        TRulerState changed = base;
        c.change(changed);
        EXPECT_EQ(RulerStatesEqual(false, base, changed), c.horizontalSame) << c.what;
        EXPECT_EQ(RulerStatesEqual(true, base, changed), c.verticalSame) << c.what;
    }
}

TEST_F(RulerTest, HitCodesOfTheHorizontalRuler)
{
    SetIndents(-360, 720, 0); // first line at 24 px, left at 48 px from the origin
    SetTabs({2880});          // at 192 px
    struct Case
    {
        TPoint point;
        uint8_t code;
    };
    // Height decides as much as x: at x = 178, y = 14 is the left indent triangle and y = 20 the
    // box under it, and at x = 400 the text gives way to the column strip near the bottom. Between
    // 127 and 130 lies the edge of the left margin, three pixels wide.
    const Case cases[] = {
        {{28, 2}, rhNothing},          {{5, 5}, rhTabSelector},    {{60, 10}, rhLeftMargin},
        {{128, 10}, rhLeftMarginEdge}, {{400, 10}, rhText},        {{755, 6}, rhRightMarginEdge},
        {{790, 10}, rhRightMargin},    {{154, 4}, rhFirstIndent},  {{178, 14}, rhLeftIndent},
        {{178, 20}, rhLeftIndentBox},  {{754, 14}, rhRightIndent}, {{324, 15}, rhTabStop},
        {{400, 22}, rhColumnStrip},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CodeAt(c.point), c.code) << c.point.x << "," << c.point.y;
    // The stop is at 130 + 192 = 322, so a press at 324 is 2 pixels to its right. A hit carries
    // this offset along with the index of the stop.
    const TRulerHit tab = RulerHitTest(Layout(), state, {324, 15}, metrics);
    EXPECT_EQ(tab.Tab, 0);
    EXPECT_EQ(tab.Offset, 2) << "from the stop's place";
}

TEST_F(RulerTest, HitCodesOfColumnGapsAndCellBoundaries)
{
    SetUnequalColumns(); // the gap spans 397..487, its grip 438..445
    // 4000 twips are 266.7 pixels and 5360 are 357.3, which rounded and added to the origin at 130
    // give 397 and 487.
    const TRulerLayout l = Layout();
    ASSERT_EQ(l.Gaps.size(), 1u);
    EXPECT_EQ(l.Gaps[0].Rect.left, 397);
    EXPECT_EQ(l.Gaps[0].Rect.right, 487);
    const std::pair<TPoint, uint8_t> cases[] = {{{398, 10}, rhGapLeftEdge},
                                                {{441, 10}, rhGapGrip},
                                                {{460, 10}, rhInGap},
                                                {{486, 10}, rhGapRightEdge}};
    for (const auto &[point, code] : cases)
        EXPECT_EQ(CodeAt(point), code) << point.x;
    // Equal columns with this gap are also (9360 - 1360) / 2 = 4000 wide, so the gap stays in the
    // same place and only the grip disappears.
    state.Section.EqualWidths = 1;
    state.Section.ColumnGap = 1360;
    EXPECT_EQ(CodeAt({441, 10}), rhInGap) << "equal columns have no grip";

    SetUp();
    state.CellEdges[0][0] = 1340; // a boundary at one inch, 100 twips of padding each side
    state.CellEdges[0][1] = 1540;
    // The boundary is midway between the two edges, (1340 + 1540) / 2 = 1440 twips, or 96 pixels
    // from the origin.
    EXPECT_EQ(CodeAt({130 + 96, 10}), rhCellEdge);
}

TEST_F(RulerTest, HitCodesOfTheVerticalRuler)
{
    // Points count from the ruler's own top, which is level with the text area, so the page starts
    // at y = 10 and not 34. The text runs from 106 to 970 and the page ends at 1066, which is why
    // 1100 hits nothing.
    const std::pair<TPoint, uint8_t> cases[] = {
        {{10, 50}, rhTopMargin},         {{10, 104}, rhTopMarginEdge}, {{10, 500}, rhText},
        {{10, 971}, rhBottomMarginEdge}, {{10, 1000}, rhBottomMargin}, {{10, 1100}, rhNothing}};
    for (const auto &[point, code] : cases)
        EXPECT_EQ(VerCodeAt(point), code) << point.y;
    state.WhiteSpaceHidden = true;
    EXPECT_EQ(VerCodeAt({10, 500}), rhNothing);
}

TEST_F(RulerTest, MixedIndentsShowAndAnswerWithTheStyleMarkers)
{
    SetIndents(0, 0, 0);
    ClearParAttr(state.ParAttrs, pfLeftIndent); // the selection differs in its left indent
    state.StyleAttrs.LeftIndent = 1440;
    const TRulerLayout l = Layout();
    EXPECT_TRUE(l.Markers.LeftMixed);
    EXPECT_FALSE(l.Markers.RightMixed);
    // With no common value in the selection the marker takes the 1440 twips of the style, 96
    // pixels from the origin.
    EXPECT_EQ(l.Markers.LeftX, 130 + 96);
    EXPECT_EQ(CodeAt({130 + 96, 14}), rhLeftIndent);
    // 48 pixels are 720 twips, added to the 1440 of the style: 2160.
    const TRulerChange change = Drag({130 + 96, 20}, {130 + 96 + 48, 20});
    ASSERT_EQ(change.Kind, rcIndents);
    EXPECT_EQ(int32_t(change.Indents.LeftIndent), 2160) << "dragged from the style's value";
}

TEST_F(RulerTest, IndentDragsMoveTheirMarkers)
{
    struct Case
    {
        const char *what;
        TPoint from, to;
        int32_t first, left, right; // kUnsetParAttr: not part of the change
    };
    // First line at 154, left at 178, right at 754.
    const Case cases[] = {
        {"box moves both", {178, 20}, {274, 20}, -360, 2160, kUnsetParAttr},
        {"triangle keeps the first line", {178, 14}, {274, 14}, -1800, 2160, kUnsetParAttr},
        {"first line alone", {154, 4}, {202, 4}, 360, 720, kUnsetParAttr},
        {"right marker", {754, 14}, {706, 14}, kUnsetParAttr, kUnsetParAttr, 720},
        {"left kept right of the page edge", {178, 20}, {0, 20}, -360, -1440, kUnsetParAttr},
    };
    for (const Case &c : cases) {
        // Set again for each row, so that every drag starts from the positions listed above.
        SetIndents(-360, 720, 0);
        const TRulerChange change = Drag(c.from, c.to);
        ASSERT_EQ(change.Kind, rcIndents) << c.what;
        EXPECT_EQ(GetParAttr(change.Indents, pfFirstIndent), c.first) << c.what;
        EXPECT_EQ(GetParAttr(change.Indents, pfLeftIndent), c.left) << c.what;
        EXPECT_EQ(GetParAttr(change.Indents, pfRightIndent), c.right) << c.what;
    }
    SetIndents(-360, 720, 0);
    EXPECT_EQ(Drag({178, 20}, {178, 20}).Kind, rcNone) << "a drag that ends where it began";
}

TEST_F(RulerTest, AltTurnsSnappingOff)
{
    SetIndents(0, 0, 0);
    // Half an eighth of an inch, kept in whole hundredths of the unit.
    EXPECT_EQ(int32_t(Drag({130, 20}, {137, 20}).Indents.LeftIndent), 86);
    EXPECT_EQ(int32_t(Drag({130, 20}, {137, 20}, true).Indents.LeftIndent), 105);
}

TEST_F(RulerTest, MarginDragsAreBounded)
{
    SetIndents(0, 720, 720); // the markers lie over the margin edges when the indents are 0
    TRulerChange change = Drag({128, 10}, {2000, 10});
    ASSERT_EQ(change.Kind, rcPageSetup);
    // The left margin stops where 180 twips of text width remain beside the right margin.
    EXPECT_EQ(change.PageSetup.LeftMargin, 12240 - 1440 - 180);
    EXPECT_EQ(change.PageSetup.RightMargin, kUnsetSectionValue) << "only the moved value";

    change = Drag({755, 10}, {755 - 48, 10});
    // Moving the right edge 48 pixels to the left widens that margin by 720 twips.
    EXPECT_EQ(change.PageSetup.RightMargin, 1440 + 720);

    // The vertical ruler while a header is edited moves the header distance.
    state.Story = rsHeader;
    const TRulerLayout v = VerLayout();
    // The edge is taken from the layout, not from a fixed number, since with a header being edited
    // the one-inch top margin no longer says where it lies.
    const TRulerHit hit = RulerHitTest(v, state, {10, v.TextRect.top - 1}, metrics);
    ASSERT_EQ(hit.Code, rhTopMarginEdge);
    ASSERT_TRUE(BeginRulerDrag(hit, state, v, drag));
    MoveRulerDrag(drag, state, v, {10, 1000}, false);
    change = RulerDragChange(drag, state);
    // The pointer goes far down the page, but the header distance stops at 40 percent of the page
    // height, 6336 twips.
    EXPECT_EQ(change.PageSetup.HeaderDistance, 15840 * 40 / 100);
    EXPECT_EQ(change.PageSetup.TopMargin, kUnsetSectionValue);
}

TEST_F(RulerTest, MirrorMarginsOnAnOddPageExchangeLeftAndRight)
{
    state.PageSetup.MirrorMargins = 1;
    state.PageIndex = 1;
    state.MarginsExchanged = true;
    state.PageSetup.LeftMargin = 2160; // shown left: the setup's right margin
    SetIndents(0, 720, 720);
    const TRulerLayout l = Layout();
    const TRulerChange change = Drag({l.TextRect.left - 1, 10}, {l.TextRect.left - 1 + 48, 10});
    ASSERT_EQ(change.Kind, rcPageSetup);
    // The state holds the margins as shown, while a change names them as the page setup stores
    // them. Dragging the edge shown on the left by 720 twips therefore comes out as a right margin
    // of 2880.
    EXPECT_EQ(change.PageSetup.RightMargin, 2160 + 720);
    EXPECT_EQ(change.PageSetup.LeftMargin, kUnsetSectionValue);
}

TEST_F(RulerTest, TabStopDraggedOffIsRemovedAndDraggedBackKept)
{
    SetTabs({1440, 2880});
    const TRulerLayout layout = Layout();
    const TRulerHit hit = RulerHitTest(layout, state, {324, 15}, metrics);
    ASSERT_TRUE(BeginRulerDrag(hit, state, layout, drag));
    // y = 60 is well below the ruler, which is 24 pixels high. The stop is only marked for
    // removal, so the same drag can still bring it back.
    EXPECT_EQ(MoveRulerDrag(drag, state, layout, {324, 60}, false), kEventRulerTabMoved);
    EXPECT_TRUE(drag.TabRemoving);
    TRulerChange change = RulerDragChange(drag, state);
    ASSERT_EQ(change.Kind, rcTabs);
    EXPECT_EQ(change.Tabs.size(), 1u);
    EXPECT_EQ(TabWordPosition(change.Tabs[0]), 1440);

    // x = 370 is 240 pixels from the origin, which is 3600 twips.
    MoveRulerDrag(drag, state, layout, {322 + 48, 15}, false);
    EXPECT_FALSE(drag.TabRemoving);
    change = RulerDragChange(drag, state);
    ASSERT_EQ(change.Tabs.size(), 2u);
    EXPECT_EQ(TabWordPosition(change.Tabs[1]), 3600);

    // Onto the other stop: it stays where it was.
    MoveRulerDrag(drag, state, layout, {322 - 96, 15}, false);
    EXPECT_EQ(drag.TabPos, 3600);
}

TEST_F(RulerTest, AddingTabStops)
{
    SetTabs({2880});
    TTabTable tabs;
    bool full = false;
    // 96 pixels are 1440 twips, ahead of the existing stop at 2880, so the new stop becomes entry
    // 0.
    ASSERT_TRUE(AddRulerTab(state, Layout(), 130 + 96, ttCentre, false, tabs, full));
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_EQ(UnpackTabWord(tabs[0]).Position, 1440);
    EXPECT_EQ(UnpackTabWord(tabs[0]).Type, ttCentre);
    struct Refused
    {
        const char *what;
        int32_t x;
    };
    for (const Refused &r : {Refused{"on a stop", 130 + 192}, Refused{"at the origin", 130},
                             Refused{"beyond the column", 760}})
        EXPECT_FALSE(AddRulerTab(state, Layout(), r.x, ttLeft, false, tabs, full)) << r.what;

    // The stops end at 50 * 90 = 4500 twips. x = 700 is 8550, a free place within the column, so
    // the refusal below can only come from the count, and the flag tells it apart from the other
    // refusals.
    TTabTable fifty;
    for (int32_t i = 1; i <= kMaxTabCount; ++i)
        AddTab(fifty, i * 90, ttLeft, tlNone);
    state.ParAttrs.TabTable = TabManager().AddTable(fifty);
    EXPECT_FALSE(AddRulerTab(state, Layout(), 700, ttLeft, false, tabs, full));
    EXPECT_TRUE(full) << "a 51st stop is refused";
}

TEST_F(RulerTest, EqualColumnGapsSnapInHalfSubdivisions)
{
    state.Section.ColumnCount = 2;
    state.Section.ColumnGap = 720; // column 0 ends at 4320 twips, 288 px
    // Equal columns share what the gap leaves, so the width moves by half of each gap step. For a
    // drag of 20 pixels the pointer is at 308 * 15 = 4620 twips; a gap of 90 gives columns of
    // 4635, 15 away, while no gap at all would be 60 away.
    for (int32_t dx : {-31, -7, 13, 20}) {
        const TRulerLayout layout = Layout();
        const int32_t edge = layout.Gaps[0].Rect.left;
        Drag({edge, 10}, {edge + dx, 10});
        EXPECT_EQ(drag.NewGap % 90, 0) << dx;
        const int32_t width = (9360 - drag.NewGap) / 2;
        const int32_t pointer = (edge + dx - 130) * 15;
        EXPECT_LE(std::abs(width - pointer), 45) << dx;
    }
    const TRulerChange change = RulerDragChange(drag, state);
    ASSERT_EQ(change.Kind, rcColumns);
    EXPECT_EQ(change.Section.BreakFlag, 255);
    EXPECT_EQ(change.Section.ColumnGap, drag.NewGap);

    // Three columns dragged far left: no gap that would leave the columns without width.
    state.Section.ColumnCount = 3;
    const int32_t edge = Layout().Gaps[0].Rect.left;
    Drag({edge, 10}, {-400, 10});
    // Three columns have two gaps, and together they may not exceed the text width.
    EXPECT_LE(drag.NewGap * 2, 9360);
}

TEST_F(RulerTest, UnequalGapsKeepAFifthAndColumnsKeep720Twips)
{
    SetUnequalColumns();
    Drag({486, 10}, {900, 10}); // the right edge far right
    // An edge drag trades width between the gap and the column beside it, here 1360 + 4000 = 5360
    // twips. The gap takes at most four fifths, 4288, and the column keeps 1072.
    EXPECT_EQ(drag.NewGap, (1360 + 4000) * 4 / 5);
    EXPECT_EQ(drag.NewNextWidth, 1360 + 4000 - drag.NewGap);
    Drag({398, 10}, {0, 10}); // the left edge far left
    EXPECT_EQ(drag.NewGap, (4000 + 1360) * 4 / 5);
    EXPECT_EQ(drag.NewWidth, 4000 + 1360 - drag.NewGap);

    // The grip moves the gap as a whole, so the 1360 stay and the two columns share 8000 twips,
    // each keeping at least 720.
    Drag({441, 10}, {900, 10}); // the grip far right
    EXPECT_EQ(drag.NewWidth, 8000 - 720);
    EXPECT_EQ(drag.NewNextWidth, 720);
    Drag({441, 10}, {0, 10});
    EXPECT_EQ(drag.NewWidth, 720);
    const TRulerChange change = RulerDragChange(drag, state);
    EXPECT_EQ(change.Section.Columns[0].Width, 720);
    EXPECT_EQ(change.Section.Columns[1].Width, 7280);
    EXPECT_EQ(change.Section.Columns[0].Gap, 1360);
}

TEST_F(RulerTest, HintTextsByCode)
{
    SetIndents(-360, 720, 0);
    SetTabs({2880});
    struct Case
    {
        uint8_t code;
        const char *plain, *even, *odd;
    };
    const Case cases[] = {
        {rhTabSelector, "Tab selector switch", "Tab selector switch", "Tab selector switch"},
        {rhLeftMargin, "Page left margin (1\")", "Page inside margin (1\")",
         "Page outside margin (1\")"},
        {rhLeftMarginEdge, "Change page left margin", "Change page inside margin",
         "Change page outside margin"},
        {rhRightMarginEdge, "Change page right margin", "Change page outside margin",
         "Change page inside margin"},
        {rhRightMargin, "Page right margin (1\")", "Page outside margin (1\")",
         "Page inside margin (1\")"},
        {rhFirstIndent, "First line outdent (0.25\")", nullptr, nullptr},
        {rhLeftIndentBox, "Left indent (0.5\")", nullptr, nullptr},
        {rhRightIndent, "Right indent (0\")", nullptr, nullptr},
        {rhTopMargin, "Top margin (1\")", nullptr, nullptr},
        {rhBottomMarginEdge, "Change bottom margin", nullptr, nullptr},
        {rhGapGrip, "Change column spacing", nullptr, nullptr},
        {rhGapRightEdge, "Resize columns", nullptr, nullptr},
        {rhText, "", nullptr, nullptr},
    };
    // Rows without an even text are checked with mirror margins off only. For the others, page
    // index 0 has its inside margin on the left and page index 1 on the right.
    for (const Case &c : cases) {
        TRulerHit hit;
        hit.Code = c.code;
        state.PageSetup.MirrorMargins = 0;
        EXPECT_EQ(RulerHintText(hit, state, 0), c.plain) << int(c.code);
        if (c.even == nullptr)
            continue;
        state.PageSetup.MirrorMargins = 1;
        state.PageIndex = 0;
        EXPECT_EQ(RulerHintText(hit, state, 0), c.even) << int(c.code);
        state.PageIndex = 1;
        EXPECT_EQ(RulerHintText(hit, state, 0), c.odd) << int(c.code);
    }
    TRulerHit hit;
    hit.Code = rhTabStop;
    hit.Tab = 0;
    EXPECT_EQ(RulerHintText(hit, state, 0), "Tab position (2\")");
    hit.Code = rhText;
    // The last argument is the place a new stop would take, in twips; with 0 the text area gives
    // no hint, as the table above expects.
    EXPECT_EQ(RulerHintText(hit, state, 1440), "Add new tab position: 1\"");
    // With the left indent unset the hint falls back to the value of the style, 0 here, and adds
    // the remark about differing paragraphs.
    ClearParAttr(state.ParAttrs, pfLeftIndent);
    hit.Code = rhLeftIndent;
    EXPECT_EQ(
        RulerHintText(hit, state, 0),
        "Left indent (0\") (selected paragraphs have not the same value of left indent each)");
    state.Story = rsFooter;
    hit.Code = rhTopMargin;
    EXPECT_EQ(RulerHintText(hit, state, 0), "") << "no top margin hint in a footer";
    hit.Code = rhBottomMargin;
    // Not the one inch of the bottom margin: while a footer is edited, this zone reports a
    // different distance.
    EXPECT_EQ(RulerHintText(hit, state, 0), "Bottom margin (0.5\")");
}

TEST(RulerMetricsTest, ScaledForTheScreen)
{
    const TRulerMetrics at96 = ComputeRulerMetrics(96);
    EXPECT_EQ(at96.MarkerWidth, 9);
    EXPECT_EQ(at96.MarkerHeight, 8);
    EXPECT_EQ(at96.FirstLineTop, 2);
    const TRulerMetrics at144 = ComputeRulerMetrics(144);
    EXPECT_EQ(at144.BandHeight, 20);
    // 9 * 1.5 is 13.5, and the width has to come out odd, so that the marker keeps a middle pixel
    // for its tip.
    EXPECT_EQ(at144.MarkerWidth % 2, 1);
    EXPECT_EQ(at144.TabGlyphs[1].Width, 12);
    EXPECT_EQ(at144.TabGlyphs[1].Offset, 5);
    EXPECT_EQ(at144.TabGlyphs[4].Width, 2) << "the bar keeps its width";
}

} // namespace
