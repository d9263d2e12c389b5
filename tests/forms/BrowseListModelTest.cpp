// The browse list's rules on a pretend screen: its rows and navigation buttons, where it
// opens, the remembered top row and selection, keys, type-ahead, the held buttons and the
// wheel.
#include "forms/BrowseListModel.h"

#include "platform/keyboard/VirtualKeys.h"
#include "tests/forms/BookmarkNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Outcome = TBrowseListModel::Outcome;
constexpr int32_t kTextHeight = 14; // rows of 20 pixels
constexpr int32_t kRow = kTextHeight + 6;

TBrowseListMetrics Screen(int32_t height = 768)
{
    TBrowseListMetrics metrics;
    metrics.TextHeight = kTextHeight;
    metrics.WidestText = 100;
    metrics.Screen = {0, 0, 1024, height};
    metrics.TextWidth = [](const WideString &text) { return int32_t(text.size()) * 7; };
    return metrics;
}

TBrowseListModel List(std::vector<WideString> items, const TBrowseListMemory &memory = {})
{
    return TBrowseListModel(std::move(items), Screen(), memory);
}

TEST(BrowseListModel, ALongListScrollsBetweenTwoRowsOfButtons)
{
    const TBrowseListModel list = List(Names(200));
    ASSERT_TRUE(list.ScrollButtons);
    EXPECT_EQ(list.VisibleRows, (576 - 6) / kRow - 2);
    EXPECT_EQ(list.Height, (576 - 6) / kRow * kRow + 6);
    EXPECT_EQ(list.Width, 140);
    EXPECT_EQ(list.ListRect, (TRect{3, 3 + kRow, 137, 3 + kRow + kRow * list.VisibleRows}));
    // The buttons: two cells and the rest of the top row; the rest and two cells below.
    EXPECT_EQ(list.NavButtons[2], (TRect{43, 3, 137, 23}));
    EXPECT_EQ(list.NavButtons[3], (TRect{3, list.Height - 23, 97, list.Height - 3}));
    EXPECT_EQ(list.NavButtons[5].right, 137);

    const TBrowseListModel shortList = List(Names(28)); // 28 rows + 6 = 566 < 576
    EXPECT_FALSE(shortList.ScrollButtons);
    EXPECT_EQ(shortList.VisibleRows, 28);
    EXPECT_EQ(shortList.ListRect, (TRect{3, 3, 137, 3 + 28 * kRow}));
}

TEST(BrowseListModel, TheRememberedPlaceHoldsOnlyWhileItsTextsMatch)
{
    const std::vector<WideString> names = Names(200);
    TBrowseListModel first = List(names);
    first.ScrollBy(4);
    first.SelectRow(first.TopRow + 3);
    const TBrowseListMemory memory = first.Remember();

    const TBrowseListModel same = List(names, memory);
    EXPECT_EQ(same.TopRow, first.TopRow);
    EXPECT_EQ(same.ItemIndex, first.ItemIndex);

    // A bookmark added before the top row moves every text down by one.
    std::vector<WideString> added = names;
    added.insert(added.begin(), u"aaa");
    const TBrowseListModel shifted = List(added, memory);
    EXPECT_EQ(shifted.TopRow, 0);
    EXPECT_EQ(shifted.ItemIndex, 0) << "the selection falls back to the top row";

    // A top row that would leave the last rows empty is not used.
    const TBrowseListModel shorter = List(Names(first.TopRow + first.VisibleRows - 1), memory);
    EXPECT_EQ(shorter.TopRow, 0);
}

TEST(BrowseListModel, KeysMoveTheSelectionAndTheTopRowFollows)
{
    TBrowseListModel list = List(Names(200));
    const int32_t rows = list.VisibleRows;
    const struct
    {
        uint8_t key;
        int32_t index, top;
        Outcome outcome;
    } steps[] = {{platform::VK_UP, 0, 0, Outcome::None},
                 {platform::VK_NEXT, rows - 1, 0, Outcome::Repaint},
                 {platform::VK_DOWN, rows, 1, Outcome::Repaint},
                 {platform::VK_END, 199, 200 - rows, Outcome::Repaint},
                 {platform::VK_PRIOR, 200 - rows, 200 - rows, Outcome::Repaint},
                 {platform::VK_HOME, 0, 0, Outcome::Repaint},
                 {platform::VK_RETURN, 0, 0, Outcome::Choose},
                 {platform::VK_ESCAPE, 0, 0, Outcome::Close}};
    for (const auto &s : steps) {
        SCOPED_TRACE(int(s.key));
        EXPECT_EQ(list.Key(s.key), s.outcome);
        EXPECT_EQ(list.ItemIndex, s.index);
        EXPECT_EQ(list.TopRow, s.top);
    }
}

TEST(BrowseListModel, TypedLettersFindTheFirstItemAndAnUnknownPrefixBeeps)
{
    TBrowseListModel list = List({u"Alpha", u"beta", u"Bravo", u"charlie"});
    EXPECT_EQ(list.TypeChar(u'b'), Outcome::Repaint);
    EXPECT_EQ(list.ItemIndex, 1);
    EXPECT_EQ(list.TypeChar(u'R'), Outcome::Repaint) << "letters match either case";
    EXPECT_EQ(list.ItemIndex, 2);
    EXPECT_EQ(list.CaretPoint().x, 3 + 17 + 2 * 7);
    EXPECT_EQ(list.TypeChar(u'a'), Outcome::CaretMove);
    EXPECT_EQ(list.TypedPrefix, u"bRa");
    EXPECT_EQ(list.TypeChar(u'x'), Outcome::Beep);
    EXPECT_EQ(list.TypedPrefix, u"");
    EXPECT_EQ(list.ItemIndex, 2);
    // A move to an item the prefix does not fit clears it.
    list.TypeChar(u'b');
    list.Key(platform::VK_END);
    EXPECT_EQ(list.TypedPrefix, u"");
}

// Steps come every 150 ms from the second (300 ms) on, and only while the mouse is on
// the button; the release adds none after a repeat, one after a short click.
TEST(BrowseListModel, AHeldLineButtonRepeatsWithoutAnExtraStepAtTheRelease)
{
    TBrowseListModel list = List(Names(200));
    const TRect down = list.NavButtons[3];
    const int32_t x = down.left + 2, y = down.top + 2;
    EXPECT_EQ(list.ButtonDown(x, y), Outcome::Repaint);
    EXPECT_EQ(list.PressedButton, 3);
    list.RepeatStep(x, y);
    EXPECT_EQ(list.TopRow, 0);
    list.RepeatStep(x, y);
    list.RepeatStep(x, y);
    EXPECT_EQ(list.TopRow, 2);
    list.RepeatStep(0, 0); // off the button
    EXPECT_EQ(list.TopRow, 2);
    list.ButtonUp(x, y);
    EXPECT_EQ(list.TopRow, 2);
    EXPECT_EQ(list.PressedButton, TBrowseListModel::kNoButton);

    list.ButtonDown(x, y);
    list.ButtonUp(x, y);
    EXPECT_EQ(list.TopRow, 3) << "a click steps once";
    EXPECT_EQ(list.ItemIndex, 0) << "scrolling keeps the selection";
}

TEST(BrowseListModel, TheMouseSelectsRowsAndAReleaseOnARowChoosesIt)
{
    TBrowseListModel list = List(Names(5));
    const TRect row2 = list.RowRect(2);
    EXPECT_EQ(list.ButtonUp(row2.left + 5, row2.top + 5), Outcome::None)
        << "a release without a press here chooses nothing";
    EXPECT_EQ(list.MouseMove(row2.left + 5, row2.top + 5), Outcome::Repaint);
    EXPECT_EQ(list.ItemIndex, 2);
    list.ButtonDown(row2.left + 5, row2.top + 25);
    EXPECT_EQ(list.ItemIndex, 3);
    EXPECT_EQ(list.ButtonUp(row2.left + 5, row2.top + 25), Outcome::Choose);
}

TEST(BrowseListModel, TheWheelScrollsLinesOrPagesTowardTheTurn)
{
    TBrowseListModel list = List(Names(200));
    list.Wheel(-240, false, 3);
    EXPECT_EQ(list.TopRow, 6);
    list.Wheel(120, false, 3);
    EXPECT_EQ(list.TopRow, 3);
    list.Wheel(-120, true, 3);
    EXPECT_EQ(list.TopRow, 3 + list.VisibleRows - 1);
    EXPECT_EQ(list.ItemIndex, 0);
}

TEST(BrowseListModel, OpensAtThePointInsideTheScreen)
{
    const TBrowseListModel list = List(Names(10)); // 140 x 206
    const TRect owner{100, 100, 700, 500};
    const struct
    {
        TPoint point, expected;
    } cases[] = {{{50, 60}, {50, 60}},
                 {{1000, 60}, {1024 - 140, 60}}, // kept on the screen at the right
                 {{50, 700}, {50, 700 - 206}},   // upward from a point near the bottom
                 {{50, 150}, {50, 150}},
                 {{INT32_MIN, 0}, {330, 197}}}; // centred on the owner
    for (const auto &c : cases) {
        const TPoint at = list.Place(c.point, owner);
        EXPECT_EQ(at.x, c.expected.x) << c.point.x << "," << c.point.y;
        EXPECT_EQ(at.y, c.expected.y) << c.point.x << "," << c.point.y;
    }
    // A point higher than the list is tall puts the list on the screen's bottom.
    const TBrowseListModel tall(Names(30), Screen(768), {});
    EXPECT_EQ(tall.Place({0, 500}, owner).y, 768 - tall.Height);
}

} // namespace
