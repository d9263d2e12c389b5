/*
 * Checks tab stops packed into 32-bit words: position in the low 24 bits, type in the next four,
 * leader in the top four. The tests fill a list through the add functions, then search, remove,
 * sort and ask for the next stop, mostly comparing the positions unpacked again. Each test builds
 * its own list, so none depends on another.
 */
#include "foundation/TTabTable.h"

#include <gtest/gtest.h>

namespace {

std::vector<int32_t> Positions(const TTabTable &list)
{
    std::vector<int32_t> positions;
    for (TTabWord word : list)
        positions.push_back(TabWordPosition(word));
    return positions;
}

TEST(TTabTable, MakeAndUnpackTabWord)
{
    struct Case
    {
        int32_t position, type, leader;
        TTabWord word;
    };
    // Positions under 15, negative ones included, come out as 15. Position 720 is 0x2D0, and with
    // type 1 and leader 2 the word is 0x210002D0.
    const Case cases[] = {
        {0, ttLeft, tlNone, 15},
        {15, ttLeft, tlNone, 15},
        {16, ttLeft, tlNone, 16},
        {-720, ttLeft, tlNone, 15},
        {720, ttCentre, tlHyphens, 0x210002D0},
        {1440, ttBar, tlUnderline, 0x340005A0},
        {0xFFFFFF, ttDecimal, tlDots, 0x13FFFFFF},
        {0x1000010, ttLeft, tlNone, 0xFFFFFF}, // beyond 24 bits: the largest, not a wrap
        {INT32_MAX, ttLeft, tlNone, 0xFFFFFF},
        {100, 0x12, 0x35, 0x52000064}, // type and leader cut to 4 bits
    };
    for (const Case &c : cases) {
        TTabWord word = MakeTabWord(c.position, c.type, c.leader);
        EXPECT_EQ(word, c.word) << c.position;
        TTabStop stop = UnpackTabWord(word);
        // Compared with the word, not with c.position, because packing may have moved the position
        // into range.
        EXPECT_EQ(stop.Position, int32_t(c.word & 0xFFFFFF));
        EXPECT_EQ(stop.Type, c.type & 0xF);
        EXPECT_EQ(stop.Leader, c.leader & 0xF);
    }
}

TEST(TTabTable, AddTabWordRaisesLowPositionsAndStopsAtTheLimit)
{
    TTabTable list;
    AddTabWord(list, 0x21000005); // position 5, centre, hyphens
    EXPECT_EQ(list.front(), 0x2100000Fu);

    // The list already holds one stop, so the add with i = kMaxTabCount - 1 fills it and the ten
    // after that are dropped.
    for (int32_t i = 1; i < kMaxTabCount + 10; ++i)
        AddTab(list, i * 100, ttLeft, tlNone);
    ASSERT_EQ(list.size(), size_t(kMaxTabCount));
    EXPECT_EQ(TabWordPosition(list.back()), (kMaxTabCount - 1) * 100);
}

TEST(TTabTable, FindRemoveAndSort)
{
    TTabTable list;
    for (int32_t position : {2000, 720, 1440, 720})
        AddTab(list, position, ttRight, tlNone);
    EXPECT_EQ(FindTabIndex(list, 720), 3); // searched from the end
    EXPECT_EQ(FindTabIndex(list, 721), -1);
    EXPECT_TRUE(TabListHasPosition(list, 2000));
    EXPECT_FALSE(TabListHasPosition(list, 0));

    RemoveTab(list, 720);
    EXPECT_EQ(Positions(list), (std::vector<int32_t>{2000, 720, 1440}));
    RemoveTab(list, 999);
    EXPECT_EQ(list.size(), 3u);

    SortTabList(list);
    EXPECT_EQ(Positions(list), (std::vector<int32_t>{720, 1440, 2000}));
}

TEST(TTabTable, NextTabStopSkipsBarTabs)
{
    TTabTable list;
    AddTab(list, 500, ttBar, tlNone);
    AddTab(list, 900, ttDecimal, tlDots);
    AddTab(list, 1800, ttLeft, tlNone);
    AddTab(list, 2500, ttBar, tlNone);

    struct Case
    {
        int32_t position;
        int32_t next;
    };
    // The next stop lies strictly after the position: 899 gives 900, but 900 gives 1800.
    const Case cases[] = {{-100, 900}, {0, 900},     {500, 900},       {899, 900},
                          {900, 1800}, {1799, 1800}, {1800, 0xFFFFFF}, {3000, 0xFFFFFF}};
    for (const Case &c : cases)
        EXPECT_EQ(TabWordPosition(NextTabStop(list, c.position)), c.next) << c.position;

    EXPECT_EQ(NextTabStop(list, 0), MakeTabWord(900, ttDecimal, tlDots));
    EXPECT_EQ(NextTabStop(list, 2000), 0x00FFFFFFu); // left, no leader
    EXPECT_EQ(NextTabStop({}, 0), 0x00FFFFFFu);
}

TEST(TTabTable, NextTabStopTakesListOrder)
{
    // The first later stop in the list wins, not the nearest, so a list must be sorted for the
    // nearest one.
    TTabTable list;
    AddTab(list, 3000, ttLeft, tlNone);
    AddTab(list, 1000, ttLeft, tlNone);
    EXPECT_EQ(TabWordPosition(NextTabStop(list, 0)), 3000);
}

} // namespace
