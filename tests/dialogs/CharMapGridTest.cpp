// The character grid's selection rules: keys stop at the ends, a click past the last code
// takes the nearest cell, the idle scroll while the button is held, the favourites' cells
// told apart by their fonts.
#include "dialogs/insert/CharMapGrid.h"

#include <Qt>

#include <gtest/gtest.h>

#include <numeric>

namespace {

// Five visible rows against the seven that 100 codes fill, so the top row can run from 0 to 2.
constexpr int32_t kMainRows = 5;

// 100 codes from 32: rows 0-6, the last row holding four cells.
CharMapGrid HundredCodes()
{
    // Index i holds code 32 + i, so code 65 sits at index 33.
    std::vector<uint32_t> codes(100);
    std::iota(codes.begin(), codes.end(), 32u);
    CharMapGrid grid(kMainRows);
    grid.SetCodes(codes);
    return grid;
}

TEST(CharMapGridTest, KeysMoveTheSelectionWithinTheCodes)
{
    // Up and Down move by 16 cells: 20 goes to 4, and 90 would reach 106 but stops at 99, while 97
    // is already in the last row and stays. Page keys do not keep the column: 99 goes up to 16,
    // and both 3 and 40 go down to 32.
    struct Case
    {
        int32_t from;
        int key;
        int32_t to;
    } cases[] = {
        {0, Qt::Key_Left, 0},     {99, Qt::Key_Right, 99},   {5, Qt::Key_Up, 5},
        {20, Qt::Key_Up, 4},      {97, Qt::Key_Down, 97},    {90, Qt::Key_Down, 99},
        {40, Qt::Key_Home, 0},    {40, Qt::Key_End, 99},     {3, Qt::Key_PageUp, 0},
        {99, Qt::Key_PageUp, 16}, {3, Qt::Key_PageDown, 32}, {40, Qt::Key_PageDown, 32},
    };
    for (const Case &c : cases) {
        CharMapGrid grid = HundredCodes();
        grid.SelectIndex(c.from);
        // True even when the selection cannot move, as with Left at 0; the empty grid below is
        // where it returns false.
        EXPECT_TRUE(grid.MoveByKey(c.key));
        EXPECT_EQ(grid.SelectedIndex(), c.to) << c.from << " key " << c.key;
        // Together these two checks keep the selected row inside the five visible ones.
        EXPECT_LE(grid.TopRow(), grid.SelectedIndex() / CharMapGrid::kColumns);
        EXPECT_GT(grid.TopRow() + kMainRows, grid.SelectedIndex() / CharMapGrid::kColumns);
    }
}

TEST(CharMapGridTest, AnEmptyGridSelectsNothing)
{
    CharMapGrid grid(kMainRows);
    grid.SetCodes({});
    EXPECT_EQ(grid.SelectedIndex(), -1);
    EXPECT_FALSE(grid.MoveByKey(Qt::Key_Right));
    EXPECT_EQ(grid.IndexAt(0, 0), -1);
    EXPECT_FALSE(grid.StepWhileHeld(1));
    // The total is never less than the visible rows, which leaves nothing to scroll.
    EXPECT_EQ(grid.TotalRows(), kMainRows);
    EXPECT_EQ(grid.MaxTopRow(), 0);
}

TEST(CharMapGridTest, APlacePastTheLastCodeTakesTheNearestCell)
{
    CharMapGrid grid = HundredCodes();
    grid.SelectIndex(99); // rows 2-6 shown; the last row, visible row 4, holds 96-99
    ASSERT_EQ(grid.TopRow(), 2);
    // Visible row 4 under top row 2 is row 6, so column 10 would be index 106 and is cut to 99.
    EXPECT_EQ(grid.IndexAt(4, 10), 99);
    EXPECT_EQ(grid.IndexAt(4, 2), 98);
    EXPECT_EQ(grid.IndexAt(9, 1), 97) << "below the grid";
    // Column 20 is held to 15, giving 2 * 16 + 15 = 47.
    EXPECT_EQ(grid.IndexAt(0, 20), 47) << "right of the grid";
}

TEST(CharMapGridTest, HoldingTheButtonBelowScrollsARowAStepUntilTheLastRow)
{
    CharMapGrid grid = HundredCodes();
    // Index 65 in row 4, with the top row still 0. Each step down adds 16, giving 81 and then 97,
    // which still exists in the short last row.
    grid.SelectIndex(4 * CharMapGrid::kColumns + 1); // bottom visible row
    for (int32_t top = 1; top <= 2; ++top) {
        EXPECT_TRUE(grid.StepWhileHeld(1));
        EXPECT_EQ(grid.TopRow(), top);
        EXPECT_EQ(grid.SelectedIndex(), (4 + top) * CharMapGrid::kColumns + 1);
    }
    EXPECT_FALSE(grid.StepWhileHeld(1)) << "the last row is shown";
    // One step up scrolls at once, although the selected cell was in the bottom visible row.
    EXPECT_TRUE(grid.StepWhileHeld(-1));
    EXPECT_EQ(grid.TopRow(), 1);
}

TEST(CharMapGridTest, TheSelectionStaysOnItsCodeWhenTheCodesChange)
{
    CharMapGrid grid = HundredCodes();
    // Select takes a code, SelectIndex a position.
    grid.Select(65);
    grid.SetCodes({60, 65, 70});
    EXPECT_EQ(grid.SelectedCode(), 65u);
    grid.SetCodes({1000, 1001});
    EXPECT_EQ(grid.SelectedCode(), 1000u) << "a code the font lacks gives the first";
    EXPECT_FALSE(grid.Select(5000)) << "an absent code selects the first again";
}

TEST(CharMapGridTest, FavouriteCellsAreToldApartByFont)
{
    CharMapGrid grid(1);
    // Codes and fonts are parallel lists. Code 65 occurs twice, so only the font can tell index 0
    // from index 1.
    grid.SetCodes({65, 65, 66}, {u"Arial", u"Symbol", u"Arial"});
    EXPECT_TRUE(grid.HasCell(65, u"Symbol"));
    EXPECT_FALSE(grid.HasCell(66, u"Symbol"));
    grid.Select(65, u"Symbol");
    EXPECT_EQ(grid.SelectedIndex(), 1);
    EXPECT_EQ(grid.SelectedFont(), u"Symbol");
}

} // namespace
