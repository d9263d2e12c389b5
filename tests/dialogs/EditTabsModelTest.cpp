/*
 * Runs the tab stop model without a window: a table of packed tab words goes in, edits are made,
 * and the result is read back as positions or as the selected stop. Edits other than Add act on
 * the current selection, so the steps within a test depend on the selection left by the step
 * before. Throughout, the table stays sorted by position and holds no position twice.
 */
#include "dialogs/format/EditTabsModel.h"

#include <gtest/gtest.h>

namespace {

// Keeps the order given, so a test can hand the model an unsorted table.
TTabTable Stops(std::initializer_list<TTabStop> stops)
{
    TTabTable table;
    for (const TTabStop &stop : stops)
        table.push_back(MakeTabWord(stop.Position, stop.Type, stop.Leader));
    return table;
}

std::vector<int32_t> Positions(const TEditTabsModel &model)
{
    std::vector<int32_t> positions;
    for (TTabWord word : model.Table())
        positions.push_back(TabWordPosition(word));
    return positions;
}

TEST(EditTabsModel, AddingSortsSelectsAndNeverDoubles)
{
    TEditTabsModel model(Stops({{1440, ttRight, tlDots}, {720, ttLeft, tlNone}}));
    EXPECT_EQ(Positions(model), (std::vector<int32_t>{720, 1440})) << "sorted on opening";
    EXPECT_EQ(model.Selected(), 0);
    model.Add(1000);
    EXPECT_EQ(Positions(model), (std::vector<int32_t>{720, 1000, 1440}));
    EXPECT_EQ(model.Selected(), 1);
    EXPECT_EQ(model.SelectedStop().Type, ttLeft);
    model.Add(1440);
    EXPECT_EQ(model.Count(), 3) << "an existing position is only selected";
    EXPECT_EQ(model.Selected(), 2);
    EXPECT_EQ(model.SelectedStop().Type, ttRight);
}

TEST(EditTabsModel, FiftyStopsAreTheMost)
{
    TTabTable table;
    // One stop short of the limit, at 100, 200 and so on. The later 9000 matches none of them, so
    // it really adds the last one.
    for (int32_t i = 1; i <= kMaxTabCount - 1; ++i)
        table.push_back(MakeTabWord(i * 100, ttLeft, tlNone));
    TEditTabsModel model(table);
    EXPECT_FALSE(model.Full());
    model.Add(9000);
    EXPECT_TRUE(model.Full()) << "a 51st stop is refused before its position is asked";
}

TEST(EditTabsModel, ModifyMovesTheStopOrDropsItOntoAnother)
{
    TEditTabsModel model(Stops({{720, ttDecimal, tlHyphens}, {1440, ttLeft, tlNone}}));
    model.Select(0);
    // Moving 720 to 2000 puts it behind 1440, and the selection follows it from index 0 to 1.
    model.Modify(2000);
    EXPECT_EQ(Positions(model), (std::vector<int32_t>{1440, 2000}));
    EXPECT_EQ(model.Selected(), 1);
    EXPECT_EQ(model.SelectedStop().Type, ttDecimal) << "type and leader travel with it";
    EXPECT_EQ(model.SelectedStop().Leader, tlHyphens);
    model.Modify(1440);
    EXPECT_EQ(Positions(model), (std::vector<int32_t>{1440}));
    EXPECT_EQ(model.SelectedStop().Type, ttLeft) << "the stop that sat there stays";
    model.Delete();
    EXPECT_FALSE(model.HasStops());
    EXPECT_EQ(model.Selected(), -1);
    EXPECT_FALSE(model.LeaderEnabled());
}

TEST(EditTabsModel, ABarKeepsTheLeaderItHad)
{
    TEditTabsModel model(Stops({{720, ttLeft, tlDots}}));
    model.SetType(ttBar);
    EXPECT_FALSE(model.LeaderEnabled());
    // Ignored while the stop is a bar, so the dots are still there when the type goes back to
    // ttLeft.
    model.SetLeader(tlUnderline);
    EXPECT_EQ(model.SelectedStop().Leader, tlDots) << "no leader is chosen for a bar";
    model.SetType(ttLeft);
    EXPECT_EQ(model.SelectedStop().Leader, tlDots);
    model.SetLeader(tlUnderline);
    EXPECT_EQ(model.SelectedStop().Leader, tlUnderline);
}

TEST(EditTabsModel, PositionsBelowTheLeastBecomeIt)
{
    TEditTabsModel model({});
    // Position 3 is raised to the minimum, not refused.
    model.Add(3);
    EXPECT_EQ(Positions(model), (std::vector<int32_t>{kMinTabPosition}));
}

} // namespace
