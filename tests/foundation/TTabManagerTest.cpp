/*
 * Checks how tab lists are stored once under small numbers and how a paragraph's working stops are
 * built from them. AddTable returns the number of an equal list or of a new copy, and
 * BuildParagraphTabs takes that number with a right indent and an interval and fills the one
 * working table, which WorkingTable exposes. That table is replaced by later builds, so tests read
 * it before building again.
 */
#include "foundation/TTabManager.h"

#include <gtest/gtest.h>

namespace {

// Stops stay in the order given, unsorted, which lets a test make two lists that differ only in
// order.
TTabTable Stops(std::initializer_list<int32_t> positions, int32_t type = ttLeft)
{
    TTabTable list;
    for (int32_t position : positions)
        AddTab(list, position, type, tlNone);
    return list;
}

std::vector<int32_t> Positions(const TTabTable &list)
{
    std::vector<int32_t> positions;
    for (TTabWord word : list)
        positions.push_back(TabWordPosition(word));
    return positions;
}

// first, first + step, ... up to and including last.
std::vector<int32_t> Steps(int32_t first, int32_t last, int32_t step)
{
    std::vector<int32_t> positions;
    for (int32_t p = first; p <= last; p += step)
        positions.push_back(p);
    return positions;
}

std::vector<int32_t> Concat(std::vector<int32_t> a, const std::vector<int32_t> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(TTabManager, InternsEqualListsOnce)
{
    TTabManager manager;
    EXPECT_EQ(manager.AddTable({}), kNoTabTable);

    TTabTable list = Stops({720, 1440, 2880});
    int16_t first = manager.AddTable(list);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(manager.AddTable(Stops({720, 1440, 2880})), first);

    // Order counts for equality, so the same three positions in another order get a number of
    // their own.
    TTabTable reordered = Stops({1440, 720, 2880});
    int16_t other = manager.AddTable(reordered);
    EXPECT_EQ(other, 2);
    EXPECT_EQ(manager.AddTable(Stops({720, 1440, 2880}, ttRight)), 3); // same places, other type

    list.clear(); // the manager interned a copy
    EXPECT_EQ(Positions(manager.Table(first)), (std::vector<int32_t>{720, 1440, 2880}));
    EXPECT_EQ(manager.Table(other), reordered);
    // Three lists are stored, so 4 is the first unused number. Unknown numbers give an empty
    // table.
    for (int16_t unknown : {int16_t(0), int16_t(4), int16_t(-1), kNoCachedTabTable})
        EXPECT_TRUE(manager.Table(unknown).empty()) << unknown;
}

TEST(TTabManager, NumbersStayWithinSixteenBits)
{
    TTabManager manager;
    // The words run from 16 upwards and are all different, so each call has to use up a new
    // number.
    for (int32_t i = 1; i <= kMaxTabTableNumber; ++i)
        ASSERT_EQ(manager.AddTable(TTabTable{TTabWord(i + 15)}), i);
    // This word lies outside the range used by the loop, so it needs a new number, and none is
    // left. The refusal must not add to the count.
    EXPECT_EQ(manager.AddTable(TTabTable{0x01000010}), kNoTabTable);
    EXPECT_EQ(manager.AddTable(TTabTable{16}), 1); // equal lists are still found
    EXPECT_EQ(manager.TableCount(), kMaxTabTableNumber);
}

TEST(TTabManager, BuildsOwnStopsThenDefaultStops)
{
    struct Case
    {
        const char *what;
        TTabTable own;
        int32_t rightIndent;
        int32_t interval;
        std::vector<int32_t> expected;
    };
    // The limit is 31680 less the right indent. Own stops come first, then multiples of the
    // interval beyond the last of them: after 1000 with 720 the next is 1440. One stop is kept
    // even past the limit, such as 32000, or 720 with an indent of 40000. An indent of 31500
    // leaves 180, so 100 stays and 200 goes.
    const Case cases[] = {
        {"defaults only", {}, 0, 720, Steps(720, 31680, 720)},
        {"own stops first", Stops({720, 1000}), 0, 720,
         Concat({720, 1000}, Steps(1440, 31680, 720))},
        {"right indent lowers the limit", {}, 1440, 720, Steps(720, 30240, 720)},
        {"more than 50 stops", {}, 0, 100, Steps(100, 31600, 100)},
        {"bar tabs left out",
         TTabTable{MakeTabWord(500, ttBar, tlNone), MakeTabWord(900, ttLeft, tlNone)}, 0, 720,
         Concat({900}, Steps(1440, 31680, 720))},
        {"first own stop beyond the limit", Stops({32000, 33000}), 0, 720, {32000}},
        {"own stops cut at the limit", Stops({100, 200, 300}), 31500, 720, {100}},
        {"right indent beyond the page", {}, 40000, 720, {720}},
        {"no positive interval", Stops({100, 200}), 0, 0, {100, 200}},
    };
    for (const Case &c : cases) {
        // A new manager for each case keeps the working table of the previous one from hiding a
        // build that did nothing.
        TTabManager manager;
        manager.BuildParagraphTabs(manager.AddTable(c.own), c.rightIndent, c.interval);
        EXPECT_EQ(Positions(manager.WorkingTable()), c.expected) << c.what;
    }
}

TEST(TTabManager, DefaultStopsAreLeftWithoutLeader)
{
    TTabManager manager;
    TTabTable own;
    // Only the own stop keeps its type and leader; the default stop after it must not inherit
    // them.
    AddTab(own, 1000, ttDecimal, tlDots);
    manager.BuildParagraphTabs(manager.AddTable(own), 0, 720);
    const TTabTable &working = manager.WorkingTable();
    EXPECT_EQ(working[0], MakeTabWord(1000, ttDecimal, tlDots));
    EXPECT_EQ(working[1], MakeTabWord(1440, ttLeft, tlNone));
}

TEST(TTabManager, RebuildsWhenTableIndentOrIntervalChanges)
{
    TTabManager manager;
    int16_t number = manager.AddTable(Stops({31000}));
    manager.BuildParagraphTabs(number, 0, 720);
    // 43 times 720 is 30960, below 31000, so the first default is 44 times 720, exactly at the
    // limit.
    EXPECT_EQ(Positions(manager.WorkingTable()), (std::vector<int32_t>{31000, 31680}));

    // A paragraph with the same table but another right indent gets its own stops.
    manager.BuildParagraphTabs(number, 1000, 720);
    EXPECT_EQ(Positions(manager.WorkingTable()), (std::vector<int32_t>{31000}));

    // 52 times 600 is 31200; the next multiple, 31800, is past the limit.
    manager.BuildParagraphTabs(number, 0, 600);
    EXPECT_EQ(Positions(manager.WorkingTable()), (std::vector<int32_t>{31000, 31200}));
    manager.BuildParagraphTabs(kNoTabTable, 0, 1000);
    EXPECT_EQ(manager.WorkingTable().front(), MakeTabWord(1000, ttLeft, tlNone));
}

} // namespace
