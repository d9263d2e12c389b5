/*
 * Checks the scrolling arithmetic on plain numbers, with no window or document. StandardView
 * supplies the view, and each test changes only what its case needs. One function turns a
 * rectangle and a mode into a scroll origin, another widens the caret's rectangle by mode, and
 * ScrollForCaret gives both an answer whether to scroll and the origin to use.
 */
#include "layout/ScrollToShow.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A 400 x 300 window scrolled to y 1000 over a document of 800 x 5000 pixels.
ScrollView StandardView()
{
    // The window shows x 0 to 400 and y 1000 to 1300. The origin can reach at most 800 - 400 = 400
    // across and 5000 - 300 = 4700 down.
    ScrollView view;
    view.Origin = {0, 1000};
    view.ClientWidth = 400;
    view.ClientHeight = 300;
    view.Extent = {800, 5000};
    return view;
}

TRect Caret(int32_t left, int32_t top, int32_t bottom)
{
    return {left, top, left + 2, bottom};
}

} // namespace

// Vertically, smMinimal moves just far enough: a bottom at 1340 gives 1340 - 300 = 1040, while a
// rectangle taller than the window is aligned by its top. smMiddle brings the bottom up to the
// window's middle, 1220 - 150 = 1070, but does not scroll back for a caret already above it. With
// KeepContext the view goes 93 pixels further in the direction of travel, a third of the 280
// pixels the caret leaves free: 900 - 93 = 807 and 1040 + 93 = 1133.
TEST(ScrollToShowTest, OriginByModeAndView)
{
    struct Case
    {
        const char *name;
        TRect rect;
        int32_t mode;
        std::function<void(ScrollView &)> adjust;
        TPoint origin;
    };
    auto none = [](ScrollView &) {};
    // Horizontally, a right edge at 407 needs an origin of 407 - 400 = 7. smWithMargin adds 80
    // pixels, a fifth of the window width, giving 87, or 150 - 80 = 70 on the left; FitsTextWidth
    // drops that margin. Limits come last: 792 - 400 + 80 = 472 is cut to 400.
    const Case cases[] = {
        {"already visible", Caret(100, 1100, 1120), smMinimal, none, {0, 1000}},
        {"above", Caret(100, 900, 920), smMinimal, none, {0, 900}},
        {"below, minimal", Caret(100, 1320, 1340), smMinimal, none, {0, 1040}},
        {"taller than the window", Caret(100, 1400, 1800), smMinimal, none, {0, 1400}},
        {"mode 1, upper half", Caret(100, 1100, 1120), smMiddle, none, {0, 1000}},
        {"mode 1, below the middle", Caret(100, 1200, 1220), smMiddle, none, {0, 1070}},
        {"mode 2, caret height", Caret(100, 1200, 1220), smNearTop, none, {0, 1200}},
        {"mode 2, 5 %", Caret(100, 1200, 1210), smNearTop, none, {0, 1195}},
        {"mode 3, right margin", Caret(405, 1100, 1120), smWithMargin, none, {87, 1000}},
        {"mode 3, fit text width",
         Caret(405, 1100, 1120),
         smWithMargin,
         [](ScrollView &v) { v.FitsTextWidth = true; },
         {7, 1000}},
        {"mode 0, right", Caret(405, 1100, 1120), smMinimal, none, {7, 1000}},
        {"mode 3, left margin",
         Caret(150, 1100, 1120),
         smWithMargin,
         [](ScrollView &v) { v.Origin.x = 200; },
         {70, 1000}},
        {"wider than the window", {300, 1100, 750, 1120}, smMinimal, none, {300, 1000}},
        {"clamped right and below", Caret(790, 5080, 5100), smWithMargin, none, {400, 4700}},
        {"never above the top", Caret(100, -50, -30), smMinimal, none, {0, 0}},
        {"keep context, up",
         Caret(100, 900, 920),
         smMinimal,
         [](ScrollView &v) { v.KeepContext = true; },
         {0, 807}},
        {"keep context, down",
         Caret(100, 1320, 1340),
         smMinimal,
         [](ScrollView &v) { v.KeepContext = true; },
         {0, 1133}},
        {"keep context, no move",
         Caret(100, 1100, 1120),
         smMinimal,
         [](ScrollView &v) { v.KeepContext = true; },
         {0, 1000}},
        {"spotlight keeps the view",
         Caret(100, 1320, 1340),
         smMinimal,
         [](ScrollView &v) { v.SpotlightFollowsCaret = true; },
         {0, 1000}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh view for each case keeps one adjustment from leaking into the next.
        ScrollView view = StandardView();
        c.adjust(view);
        EXPECT_EQ(ComputeScrollToShow(view, c.rect, c.mode, false), c.origin);
    }
}

// Auto-hidden toolbars cover the window's top only when the caller minds them.
TEST(ScrollToShowTest, TreatsToolbarsAsCoveringTheTop)
{
    ScrollView view = StandardView();
    view.ToolbarOverlap = 30;
    // With 30 pixels covered, the visible part starts at 1030 and hides a caret at 1020, so the
    // origin becomes 1020 - 30 = 990.
    EXPECT_EQ(ComputeScrollToShow(view, Caret(100, 1020, 1040), smMinimal, true), (TPoint{0, 990}));
    EXPECT_EQ(ComputeScrollToShow(view, Caret(100, 1020, 1040), smMinimal, false),
              (TPoint{0, 1000}));
}

TEST(ScrollToShowTest, CaretRectangleByMode)
{
    struct Case
    {
        const char *name;
        int32_t mode;
        int32_t ascent;
        int32_t labelWidth;
        TRect rect;
    };
    // With a caret height of 20, smTwoHeights adds 40 pixels above and below, and the six-height
    // modes add 120 on one side. smMostAbove reaches one window height up from the bottom, 1124 -
    // 300 = 824. A list label extends the left edge by its width, but by no more than 360 pixels:
    // 86 - 360 = -274.
    const Case cases[] = {
        {"minimal", smMinimal, 16, 0, {86, 1100, 116, 1128}},
        {"two heights", smTwoHeights, 16, 0, {86, 1060, 116, 1164}},
        {"six above", smSixAbove, 16, 0, {86, 980, 116, 1124}},
        {"six below", smSixBelow, 16, 0, {86, 1100, 116, 1244}},
        {"most above", smMostAbove, 16, 0, {86, 824, 116, 1124}},
        {"tall line shows", smMinimal, 100, 0, {86, 1014, 116, 1128}},
        {"list label", smWithMargin, 16, 50, {36, 1100, 116, 1128}},
        {"wide label", smWithMargin, 16, 500, {-274, 1100, 116, 1128}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CaretScrollFacts caret;
        caret.CaretRect = {86, 1100, 116, 1124};
        caret.CaretHeight = 20;
        caret.LineAscent = c.ascent;
        caret.ListLabelWidth = c.labelWidth;
        EXPECT_EQ(CaretScrollRect(StandardView(), caret, c.mode), c.rect);
    }
}

// Modes 1 and 2 always decide; the others only scroll a caret that is not wholly shown.
TEST(ScrollToShowTest, ScrollsForTheCaretOnlyWhenNeeded)
{
    CaretScrollFacts caret;
    caret.CaretHeight = 20;
    caret.LineAscent = 16;
    TPoint origin;
    caret.CaretRect = {86, 1100, 116, 1124};
    EXPECT_FALSE(ScrollForCaret(StandardView(), caret, smMinimal, origin));
    // True means that the mode decided, not that the view moves: the origin returned is the
    // current one.
    ASSERT_TRUE(ScrollForCaret(StandardView(), caret, smMiddle, origin));
    EXPECT_EQ(origin, (TPoint{0, 1000}));
    caret.CaretRect = {86, 1290, 116, 1314};
    ASSERT_TRUE(ScrollForCaret(StandardView(), caret, smMinimal, origin));
    // The caret's rectangle is first extended by 4 pixels to 1318, and 1318 - 300 = 1018.
    EXPECT_EQ(origin, (TPoint{0, 1018}));
}
