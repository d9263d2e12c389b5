/*
 * Checks how a scroll bar lays out its parts, moves its position and answers the mouse, and how a
 * list box puts such a bar over its own edge. The model tests need no window: they set Max,
 * PageSize and Parts, call Recalculate, then send mouse coordinates and read Position, PressedPart
 * and the counted callbacks. Recalculate has to come before the mouse calls, since these are aimed
 * with the rectangles in PartRects. The last test needs real widgets and the event loop, because
 * it compares the bar's place and visibility with those of the list.
 */
#include "forms/ScrollBarExModel.h"
#include "forms/TListBoxEx.h"
#include "forms/TScrollBarEx.h"
#include "tests/forms/TestApplication.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int32_t kT = 17;

// Sets one bit for each part number listed, so a case can name the parts it expects; order and
// repeats make no difference, and an empty list gives 0.
uint8_t Bits(std::initializer_list<int> parts)
{
    uint8_t bits = 0;
    for (int part : parts)
        bits |= BarPartBit(uint8_t(part));
    return bits;
}

// A vertical bar of the given length, thickness 17.
TScrollBarExModel VerticalBar(int32_t length, uint8_t parts = kBarArrowsAndTrack)
{
    TScrollBarExModel bar;
    bar.Vertical = true;
    bar.Thickness = kT;
    bar.Parts = parts;
    // The lambda is stored in the bar and outlives this call, so it keeps its own copy of length.
    bar.OwnLength = [length] { return length; };
    return bar;
}

struct Span
{
    int32_t start;
    int32_t end;
    bool operator==(const Span &) const = default;
};

Span SpanOf(const TScrollBarExModel &bar, uint8_t part)
{
    // The extent along the bar is top to bottom only because these bars are vertical. The end is
    // exclusive: the first arrow is 0 to 17.
    return {bar.PartRects[part].top, bar.PartRects[part].bottom};
}

} // namespace

TEST(ScrollBarExModel, PartsAreChosenAndPlacedByTheRoomTheBarHas)
{
    const uint8_t all = 0xFF;
    // At 78 pixels the cells 4 and 6 take 34 behind the second arrow, which then lies at 27 to 44
    // and leaves a track of 10. The thumb fills that track, although it is then shorter than the
    // bar is thick. At 202 pixels four cells take 68 and the track is 100 long; a tenth of it
    // would be 10, so the thumb is raised to the thickness of 17.
    const struct
    {
        const char *name;
        int32_t length;
        uint8_t parts;
        int32_t max, pageSize, position;
        uint8_t visible;
        // At length 200 the track is 166 long. A page of half the range makes a thumb of 83, and
        // 17 + 83 = 100 is its start when it lies at the end.
        Span thumb; // checked when the thumb shows
        Span track;
    } cases[] = {
        {"shorter than two arrows: both arrows, no track",
         20,
         kBarArrowsAndTrack,
         100,
         10,
         0,
         Bits({0, 3}),
         {},
         {}},
        {"room for exactly two extra cells: 4 and 6",
         4 * kT + 10,
         all,
         100,
         10,
         0,
         Bits({0, 1, 2, 3, 4, 6}),
         {17, 27},
         {17, 27}},
        {"room for the three and the end box",
         6 * kT + 100,
         all,
         100,
         10,
         0,
         Bits({0, 1, 2, 3, 4, 5, 6, 7}),
         {17, 34},
         {17, 117}},
        {"only the end box asked for beside the arrows",
         3 * kT + 100,
         Bits({0, 1, 2, 3, 7}),
         100,
         10,
         0,
         Bits({0, 1, 2, 3, 7}),
         {17, 34},
         {17, 117}},
        {"a page above the range is cut and fills the track",
         200,
         kBarArrowsAndTrack,
         10,
         50,
         0,
         Bits({0, 1, 2, 3}),
         {17, 183},
         {17, 183}},
        {"a half page: half the track, at the end for the last position",
         200,
         kBarArrowsAndTrack,
         100,
         50,
         50,
         Bits({0, 1, 2, 3}),
         {100, 183},
         {17, 183}},
        {"a range of zero width: a thumb of the bar's thickness",
         200,
         kBarArrowsAndTrack,
         0,
         0,
         0,
         Bits({0, 1, 2, 3}),
         {17, 34},
         {17, 183}},
    };
    for (const auto &c : cases) {
        TScrollBarExModel bar = VerticalBar(c.length, c.parts);
        bar.Max = c.max;
        bar.PageSize = c.pageSize;
        bar.Position = c.position;
        bar.Recalculate(0);
        EXPECT_EQ(bar.VisibleParts, c.visible) << c.name;
        EXPECT_EQ(SpanOf(bar, kBarFirstArrow), (Span{0, kT})) << c.name;
        // The cells of bits 4 to 7 lie behind the second arrow, one thickness each, so the arrow
        // ends that much before the bar does: 202 - 17 * 4 = 134 when all four show.
        EXPECT_EQ(SpanOf(bar, kBarSecondArrow).end,
                  c.length - kT * __builtin_popcount(c.visible & 0xF0))
            << c.name;
        // The shortest bar has no thumb, and its empty spans are not meant for comparing.
        if (bar.IsVisible(kBarThumb)) {
            EXPECT_EQ(SpanOf(bar, kBarThumb), c.thumb) << c.name;
            EXPECT_EQ(SpanOf(bar, kBarTrack), c.track) << c.name;
        }
        // Recalculate writes the cut page back into the model: a page of 50 in a range of 10 must
        // not stay 50.
        EXPECT_LE(bar.PageSize, bar.Max - bar.Min) << c.name;
    }
}

TEST(ScrollBarExModel, SetPositionClampsAndScrollsOnlyOnAChange)
{
    const struct
    {
        int32_t value;
        int32_t position;
        int scrolls;
    } cases[] = {
        {30, 30, 1},
        {0, 0, 0},    // unchanged: no OnScroll
        {500, 91, 1}, // at most Max - PageSize + 1
        {-5, 0, 0},   // at least Min, which is where it is
    };
    for (const auto &c : cases) {
        // A new bar for each case, so that each starts from position 0 and one case's move can't
        // decide whether the next counts as a change.
        TScrollBarExModel bar = VerticalBar(200);
        bar.Max = 100;
        bar.PageSize = 10;
        bar.Recalculate(0);
        int scrolls = 0;
        // Hooked up after Recalculate, so the count holds only what SetPosition fires.
        bar.OnScroll = [&scrolls] { ++scrolls; };
        bar.SetPosition(c.value);
        EXPECT_EQ(bar.Position, c.position) << c.value;
        EXPECT_EQ(scrolls, c.scrolls) << c.value;
    }
}

TEST(ScrollBarExModel, HoldingOnTheTrackPagesTowardTheMouseAndStopsUnderIt)
{
    TScrollBarExModel bar = VerticalBar(200);
    bar.Max = 100;
    bar.PageSize = 10;
    bar.LargeChange = 10;
    bar.Recalculate(0);
    // The track runs from 17 to 183 and the thumb covers 17 to 34 at position 0, so 150 is on the
    // track past the thumb.
    const int32_t mouseY = 150;
    ASSERT_EQ(bar.PartAt(5, mouseY), kBarTrack);
    EXPECT_TRUE(bar.ButtonDown(5, mouseY));
    EXPECT_EQ(bar.Position, 10); // one page at once
    EXPECT_TRUE(bar.Repeating());
    // One tick less than the delay must leave the position alone; the tick that completes it
    // brings the next page.
    for (int tick = 0; tick < TScrollBarExModel::kRepeatDelayTicks - 1; ++tick)
        bar.RepeatTick(5, mouseY);
    EXPECT_EQ(bar.Position, 10); // still in the delay
    bar.RepeatTick(5, mouseY);
    EXPECT_EQ(bar.Position, 20);
    // Far more ticks than needed, to show that paging ends by itself. The thumb can travel 166 -
    // 17 = 149 pixels: at position 70 it still lies before pixel 150, at 80 it covers it.
    for (int tick = 0; tick < 50; ++tick)
        bar.RepeatTick(5, mouseY);
    const Span thumb = SpanOf(bar, kBarThumb);
    EXPECT_LE(thumb.start, mouseY);
    EXPECT_GT(thumb.end, mouseY);
    EXPECT_LT(bar.Position, 91); // it stopped under the mouse, not at the end

    int releases = 0;
    bar.OnRelease = [&releases] { ++releases; };
    bar.ButtonUp(5, mouseY);
    EXPECT_FALSE(bar.Repeating());
    EXPECT_EQ(releases, 1);
}

TEST(ScrollBarExModel, ReleaseClicksOnlyTheExtraButtonItWasPressedOn)
{
    // Long enough for all eight parts at once, so each part pressed below has a rectangle.
    const int32_t length = 6 * kT + 100;
    auto middleOf = [](const TScrollBarExModel &bar, uint8_t part) {
        return (bar.PartRects[part].top + bar.PartRects[part].bottom) / 2;
    };
    const struct
    {
        uint8_t pressed;
        uint8_t released;
        // Left empty where the release must not click: another part than the pressed one, an
        // arrow, or the end box.
        std::vector<uint8_t> clicks;
    } cases[] = {
        {kBarFirstExtra, kBarFirstExtra, {kBarFirstExtra}},
        {kBarMiddleExtra, kBarMiddleExtra, {kBarMiddleExtra}},
        {kBarLastExtra, kBarLastExtra, {kBarLastExtra}},
        {kBarFirstExtra, kBarLastExtra, {}},
        {kBarFirstArrow, kBarSecondArrow, {}},
        {kBarEndBox, kBarEndBox, {}}, // the end box is never pressed
    };
    for (const auto &c : cases) {
        TScrollBarExModel bar = VerticalBar(length, 0xFF);
        bar.Max = 100;
        bar.PageSize = 10;
        bar.Recalculate(0);
        std::vector<uint8_t> clicks;
        int releases = 0;
        bar.OnButtonClick = [&clicks](uint8_t part) { clicks.push_back(part); };
        bar.OnRelease = [&releases] { ++releases; };
        bar.ButtonDown(5, middleOf(bar, c.pressed));
        bar.MouseMove(5, middleOf(bar, c.released));
        bar.ButtonUp(5, middleOf(bar, c.released));
        EXPECT_EQ(clicks, c.clicks) << int(c.pressed) << " " << int(c.released);
        // OnRelease comes once for each button-up, with or without a click, even when the press
        // was on the end box.
        EXPECT_EQ(releases, 1) << int(c.pressed);
        EXPECT_EQ(bar.PressedPart, kNoBarPart);
    }
}

TEST(ScrollBarExModel, DraggingTheThumbFollowsTheMouseAndTracks)
{
    TScrollBarExModel bar = VerticalBar(200);
    bar.Max = 100;
    bar.PageSize = 10;
    bar.Recalculate(0);
    int tracks = 0;
    bar.OnTrack = [&tracks] { ++tracks; };
    // Grips the thumb 3 pixels below its start. The drag has to keep this offset, or the thumb
    // would jump on the first move.
    const int32_t grip = SpanOf(bar, kBarThumb).start + 3;
    bar.ButtonDown(5, grip);
    EXPECT_EQ(tracks, 1);
    EXPECT_FALSE(bar.Repeating()); // the thumb does not repeat
    // Half of the 149 pixels of travel is 74 in whole pixels, which is about half the way to the
    // last position, 91, and so gives 45.
    bar.MouseMove(5, grip + bar.Travel() / 2);
    EXPECT_EQ(bar.Position, 45);
    EXPECT_EQ(tracks, 2);
    bar.MouseMove(5, grip + bar.Travel() + 40); // past the end
    EXPECT_EQ(bar.Position, 91);
    // Ends the drag without a button-up; the mouse move that follows must no longer shift the
    // position.
    bar.CancelMode();
    EXPECT_EQ(bar.PressedPart, kNoBarPart);
    const int32_t before = bar.Position;
    bar.MouseMove(5, grip);
    EXPECT_EQ(bar.Position, before);
}

TEST(ListBoxEx, TheBarShowsOnlyWhenMoreItemsThanFit)
{
    // An empty setup means a hidden bar, and its other fields are compared as well. Eleven items
    // in ten rows show the bar; thirty items in two columns do not.
    const struct
    {
        int32_t items, visible, top, columns;
        ListBarSetup bar;
    } cases[] = {
        {10, 10, 0, 1, {}},
        {11, 10, 1, 1, {true, 11, 9, 10, 1}},
        {30, 10, 0, 2, {}}, // several columns scroll sideways
    };
    for (const auto &c : cases) {
        const ListBarSetup bar = ListBoxBarFor(c.items, c.visible, c.top, c.columns);
        EXPECT_EQ(bar.Shown, c.bar.Shown) << c.items;
        EXPECT_EQ(bar.Max, c.bar.Max) << c.items;
        EXPECT_EQ(bar.LargeChange, c.bar.LargeChange) << c.items;
        EXPECT_EQ(bar.PageSize, c.bar.PageSize) << c.items;
        EXPECT_EQ(bar.Position, c.bar.Position) << c.items;
    }
}

TEST(ListBoxEx, TheBarLiesOverTheListsRightEdgeInItsParent)
{
    TestApplication();
    QWidget parent;
    auto *list = new TListBoxEx(&parent);
    for (int i = 0; i < 10; ++i)
        list->addItem(QString("item %1").arg(i));
    const int32_t frame = list->frameWidth();
    // Exactly ten rows plus the frame above and below, so ten items fit and the eleventh does not.
    list->setGeometry(10, 10, 150, 10 * list->ItemHeight() + 2 * frame);
    parent.resize(300, 400);
    parent.show();
    QApplication::processEvents();
    for (int items : {10, 11}) {
        // Adds nothing on the first pass, as ten items are already there, and one item on the
        // second.
        while (list->count() < items)
            list->addItem("more");
        list->viewport()->repaint();
        QApplication::processEvents();
        EXPECT_EQ(list->IsScrollable(), items == 11) << items;
        EXPECT_EQ(list->Bar()->isVisible(), items == 11) << items;
    }
    TScrollBarEx &bar = *list->Bar();
    EXPECT_EQ(bar.parentWidget(), &parent);
    EXPECT_EQ(bar.Max, 11);
    // The bar is a child of the list's parent, so both geometries use the same coordinates and can
    // be compared directly. The bar stays inside the list's frame.
    EXPECT_EQ(bar.geometry().right(), list->geometry().right() - frame);
    bar.SetPosition(1);
    EXPECT_EQ(list->TopIndex(), 1);
    // Qt hides children with their parent but not siblings, so the list itself has to take the bar
    // along.
    list->hide();
    EXPECT_FALSE(bar.isVisible());
}
