// The document bar's rules without a window: button widths and rows for the bar's size,
// centring, scrolling, the rows a drag of the edge gives, the documents a Ctrl- or
// Shift-click selects together, where a dragged button lands and when a release closes.
#include "app/shell/docbar/DocBarLayout.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TDocBarLayoutInput Bottom(int width, int rows, int count)
{
    TDocBarLayoutInput in;
    in.Position = dbpBottom;
    in.Size = QSize(width, 0);
    in.Rows = rows;
    in.Count = count;
    return in;
}

TEST(DocBarLayout, ButtonWidthsStayBetweenTheMinimumAndTheMaximum)
{
    const TDocBarMetrics m;
    const struct
    {
        int width;
        int count;
        int expectedWidth;
        bool scrolling;
    } cases[] = {
        {1000, 1, 160, false}, // room for far more: the maximum
        {1000, 8, 124, false}, // (1000 - 4) / 8
        {1000, 12, 83, false}, // twelve still fit at 80: (1000 - 4) / 12
        {1000, 13, 80, true},  // at 80 a row holds fewer than thirteen: scrolling
        {1000, 40, 60, true},  // 40 x 80 needs more than three bar widths: 60
        {300, 3, 98, false},
    };
    for (const auto &c : cases) {
        const TDocBarLayout layout = LayOutDocBar(m, Bottom(c.width, 1, c.count));
        EXPECT_EQ(layout.ButtonWidth, c.expectedWidth) << c.width << " / " << c.count;
        EXPECT_EQ(layout.Scrolling, c.scrolling) << c.width << " / " << c.count;
        EXPECT_GE(layout.ButtonWidth, m.SmallButtonWidth);
        EXPECT_LE(layout.ButtonWidth, m.MaxButtonWidth);
    }
}

TEST(DocBarLayout, UnusedRowsStayAboveTheButtons)
{
    const TDocBarMetrics m;
    const TDocBarLayout layout = LayOutDocBar(m, Bottom(800, 3, 2));
    ASSERT_EQ(layout.Buttons.size(), 2u);
    // One button per row fills the two lower rows; the top row stays empty.
    EXPECT_EQ(layout.Buttons[0].top(), m.Edge + m.RowHeight);
    EXPECT_EQ(layout.Buttons[1].top(), m.Edge + 2 * m.RowHeight);
    EXPECT_EQ(layout.Buttons[0].width(), 800 - 2 * m.Margin) << "several rows are filled";
}

TEST(DocBarLayout, OneRowIsCentredOnlyWhenSoSet)
{
    const TDocBarMetrics m;
    TDocBarLayoutInput in = Bottom(1000, 1, 2);
    const TDocBarLayout centred = LayOutDocBar(m, in);
    EXPECT_EQ(centred.Buttons[0].left(), m.Margin + (1000 - 2 * m.Margin - 2 * 160) / 2);
    EXPECT_EQ(centred.Buttons[1].left(), centred.Buttons[0].right() + 1);
    in.Centered = false;
    EXPECT_EQ(LayOutDocBar(m, in).Buttons[0].left(), m.Margin);
    // Two rows are never centred: they fill the width.
    in = Bottom(1000, 2, 3);
    EXPECT_EQ(LayOutDocBar(m, in).Buttons[0].left(), m.Margin);
}

TEST(DocBarLayout, ScrollingKeepsTheActiveButtonInViewAndStopsAtTheLastPage)
{
    const TDocBarMetrics m;
    TDocBarLayoutInput in = Bottom(500, 1, 18);
    in.Active = 15;
    in.ScrollToActive = true;
    TDocBarLayout layout = LayOutDocBar(m, in);
    ASSERT_TRUE(layout.Scrolling);
    const int perRow = (500 - 2 * (m.Margin + m.ScrollButtonSize)) / 80;
    EXPECT_EQ(layout.PerRow, perRow);
    EXPECT_EQ(layout.Visible, perRow);
    EXPECT_LE(layout.FirstVisible, 15);
    EXPECT_GT(layout.FirstVisible + layout.Visible, 15);
    EXPECT_FALSE(layout.Buttons[15].isNull());
    EXPECT_TRUE(layout.Buttons[0].isNull()) << "scrolled out";
    EXPECT_TRUE(layout.BackEnabled);
    EXPECT_EQ(layout.Buttons[static_cast<size_t>(layout.FirstVisible)].left(),
              m.Margin + m.ScrollButtonSize);

    // Forward twice from the start reaches the last page and no further.
    in.ScrollToActive = false;
    in.FirstVisible = 0;
    layout = LayOutDocBar(m, in);
    EXPECT_EQ(ScrollDocBar(layout, 1, 18, 1), perRow - 1);
    in.FirstVisible = 100;
    layout = LayOutDocBar(m, in);
    EXPECT_EQ(layout.FirstVisible, 18 - layout.Visible);
    EXPECT_FALSE(layout.ForwardEnabled);
    EXPECT_EQ(ScrollDocBar(layout, 1, 18, 1), 18 - layout.Visible);
    EXPECT_EQ(ScrollDocBar(layout, 1, 18, -1), 18 - layout.Visible - (perRow - 1));
}

TEST(DocBarLayout, SideBarsStackTheirButtons)
{
    const TDocBarMetrics m;
    TDocBarLayoutInput in;
    in.Position = dbpLeft;
    in.Size = QSize(150, 400);
    in.Count = 3;
    // Horizontal buttons: one per row across the bar, one pixel short at the left.
    TDocBarLayout layout = LayOutDocBar(m, in);
    EXPECT_EQ(layout.Buttons[1], QRect(0, m.Edge + m.RowHeight, 149, m.RowHeight));
    // Vertical buttons: the top-bottom rules turned, rows become columns.
    in.VerticalButtons = true;
    in.Size = QSize(DocBarThickness(m, 1), 400);
    layout = LayOutDocBar(m, in);
    EXPECT_EQ(layout.Buttons[0].width(), m.RowHeight);
    EXPECT_EQ(layout.Buttons[0].left(), m.Edge);
    EXPECT_GT(layout.Buttons[1].top(), layout.Buttons[0].top());
    EXPECT_GE(layout.Buttons[0].height(), m.MinButtonWidth);
}

TEST(DocBarLayout, DraggingTheEdgeGivesOneToFiveRows)
{
    const TDocBarMetrics m;
    EXPECT_EQ(DocBarRowsAt(m, 0), 1);
    EXPECT_EQ(DocBarRowsAt(m, m.Edge + 2 * m.RowHeight + 3), 2);
    EXPECT_EQ(DocBarRowsAt(m, m.Edge + 5 * m.RowHeight), 5);
    EXPECT_EQ(DocBarRowsAt(m, 2000), 5) << "resizing past five rows stays at five";
    EXPECT_EQ(DocBarThickness(m, 9), DocBarThickness(m, 5));
}

TEST(DocBarLayout, MetricsScaleWithTheScreen)
{
    const TDocBarMetrics m = TDocBarMetrics::Scaled(144);
    EXPECT_EQ(m.RowHeight, 39);
    EXPECT_EQ(m.MinButtonWidth, 120);
    EXPECT_EQ(m.MaxButtonWidth, 240);
    EXPECT_EQ(m.ScrollButtonSize, 48);
}

TEST(DocBarClickSelection, CtrlAndShiftBuildTheListTogether)
{
    using V = std::vector<int32_t>;
    const struct
    {
        V before;
        int active;
        int clicked;
        bool shift;
        bool ctrl;
        V after;
    } cases[] = {
        {{}, 0, 1, false, true, {0, 1}}, // Ctrl: the active one joins first
        {{0, 1}, 1, 1, false, true, {}}, // Ctrl again: one left is none
        {{}, 0, 4, true, false, {0, 1, 2, 3, 4}},
        {{}, 4, 1, true, false, {1, 2, 3, 4}}, // Shift from a later document
        {{0, 1}, 1, 3, false, true, {0, 1, 3}},
        {{0, 1, 3}, 3, 1, false, true, {0, 3}},
        {{0, 2}, 0, 1, false, false, {0, 2}}, // a plain click keeps the list
        {{}, 2, 2, false, true, {}},          // Ctrl on the active document alone
    };
    for (const auto &c : cases)
        EXPECT_EQ(DocBarClickSelection(c.before, c.active, c.clicked, c.shift, c.ctrl), c.after)
            << "active " << c.active << " clicked " << c.clicked;
}

TEST(DocBarDrag, TheSlotIsTheFirstButtonRightOfThePoint)
{
    const TDocBarMetrics m;
    TDocBarLayoutInput in = Bottom(1000, 1, 4);
    in.Centered = false;
    const TDocBarLayout layout = LayOutDocBar(m, in); // four buttons of 160 from x = 2
    const int y = layout.Buttons[0].center().y();
    EXPECT_EQ(DocBarDropSlot(layout, {5, y}, false), 0);
    EXPECT_EQ(DocBarDropSlot(layout, {100, y}, false), 1) << "past the first button's middle";
    EXPECT_EQ(DocBarDropSlot(layout, {900, y}, false), 4) << "the end";

    // Onto its own place or just after it changes nothing; sorted buttons never move.
    EXPECT_FALSE(DocBarSlotMoves(1, 1, false));
    EXPECT_FALSE(DocBarSlotMoves(1, 2, false));
    EXPECT_TRUE(DocBarSlotMoves(1, 3, false));
    EXPECT_FALSE(DocBarSlotMoves(1, 3, true));
    EXPECT_EQ(DocBarMoveTarget(1, 3), 2);
    EXPECT_EQ(DocBarMoveTarget(3, 0), 0);
}

TEST(DocBarDrag, ASecondRowTakesTheSlotsBelow)
{
    const TDocBarMetrics m;
    const TDocBarLayout layout = LayOutDocBar(m, Bottom(400, 2, 4)); // two by two
    const int y = layout.Buttons[2].center().y();
    EXPECT_EQ(DocBarDropSlot(layout, {layout.Buttons[2].left() + 3, y}, false), 2);
    EXPECT_EQ(DocBarDropSlot(layout, {layout.Buttons[2].right() - 3, y}, false), 3);
    EXPECT_EQ(DocBarDropSlot(layout, {layout.Buttons[3].right() - 3, y}, false), 4);
    EXPECT_EQ(DocBarDropSlot(
                  layout, {layout.Buttons[1].right() - 3, layout.Buttons[1].center().y()}, false),
              2)
        << "the end of the upper row is the lower row's start";
}

TEST(DocBarDrag, OnlyAReleaseWellAwayCloses)
{
    const QRect bar(0, 500, 800, 30);
    const int d = 4;
    EXPECT_FALSE(DocBarReleaseCloses(bar, {400, 510}, d));
    EXPECT_FALSE(DocBarReleaseCloses(bar, {400, 500 - 2 * d}, d)) << "near the bar";
    EXPECT_TRUE(DocBarReleaseCloses(bar, {400, 500 - 2 * d - 1}, d));
    EXPECT_TRUE(DocBarReleaseCloses(bar, {400, 900}, d));
}

} // namespace

namespace {

TEST(DocBarLayout, TheToolBandPlaceHoldsEqualCellsAndOffersTheRest)
{
    const TDocBarMetrics m;
    TDocBarLayoutInput in;
    in.Position = dbpEmbedded;
    in.Size = QSize(400, 2 * m.RowHeight);
    in.Rows = 2;
    in.Count = 3;
    TDocBarLayout layout = LayOutDocBar(m, in);
    EXPECT_EQ(layout.PerRow, 3) << "(400 - 4) / 120";
    EXPECT_EQ(layout.Buttons[2], QRect(m.Margin + 2 * 132, 0, 132, m.RowHeight));
    EXPECT_TRUE(layout.More.isNull());
    in.Count = 9;
    layout = LayOutDocBar(m, in);
    EXPECT_EQ(layout.Visible, 5);
    EXPECT_TRUE(layout.Buttons[5].isNull());
    EXPECT_EQ(layout.More, QRect(m.Margin + 2 * 132, m.RowHeight, 132, m.RowHeight))
        << "the last cell offers the other documents";
}

} // namespace
