// The Table Properties model on hand-made row records: the row and column summaries and
// buttons, the table width and indent arithmetic, the cell width redistribution that keeps
// a row's width, margins and the shading that moves from rows into cells.
#include "dialogs/tables/TablePropsModel.h"

#include <gtest/gtest.h>

namespace {

// The indent is not 0, so a result that mixes up an edge position with a width shows as a
// difference of 100.
constexpr int32_t kIndent = 100;
constexpr int32_t kAvailable = 8000;

// Takes widths and turns them into running right edges: {2000, 2000} from 100 gives 2100 and 4100.
// The cell margins are left unset, which makes the cells follow the margins of their row.
TTableRow Row(std::vector<int32_t> widths, int32_t left = kIndent)
{
    TTableRow row;
    InitTableRow(row);
    row.LeftEdge = left;
    row.CellCount = int32_t(widths.size());
    int32_t edge = left;
    for (size_t k = 0; k < widths.size(); ++k) {
        InitCellRecord(row.Cells[k]);
        // Adds the width to the running edge and stores the sum in one step.
        row.Cells[k].RightEdge = edge += widths[k];
        for (int32_t &margin : row.Cells[k].Margins)
            margin = kUnsetTableValue;
    }
    return row;
}

TablePropsSource Table(int rows, std::vector<int32_t> widths, std::vector<TableCellRef> selected)
{
    TablePropsSource source;
    for (int r = 0; r < rows; ++r)
        source.Rows.push_back(Row(widths));
    source.SelectedCells = std::move(selected);
    source.AvailableWidth = kAvailable;
    return source;
}

// The reverse of Row: each width is the distance from the previous right edge, or from the row's
// left edge for the first cell. Tests can thus compare widths whatever the indent is.
std::vector<int32_t> Widths(const TTableRow &row)
{
    std::vector<int32_t> widths;
    for (int32_t k = 0; k < row.CellCount; ++k)
        widths.push_back(row.Cells[k].RightEdge - (k ? row.Cells[k - 1].RightEdge : row.LeftEdge));
    return widths;
}

TEST(TablePropsModel, RowPageSummariesAndButtons)
{
    // Selected rows count from 0 and labels from 1. Two cells of one row count as a single row, as
    // in the second case. The header box is enabled where the selection starts at the first row.
    struct Case
    {
        int Rows;
        std::vector<TableCellRef> Selected;
        const char *Label;
        bool Buttons;
        bool HeaderEnabled;
    } cases[] = {
        {1, {{0, 0}}, "Row 1", false, true},
        {5, {{1, 0}, {1, 1}, {2, 0}}, "Rows 2-3", true, false},
        {5, {{1, 0}, {3, 1}}, "2 rows", true, false}, // rows 2 and 4
        {5, {{0, 1}, {1, 0}}, "Rows 1-2", true, true},
    };
    for (const Case &c : cases) {
        TablePropsModel model(Table(c.Rows, {2000, 2000}, c.Selected));
        EXPECT_EQ(model.RowLabel(), c.Label);
        EXPECT_EQ(model.RowButtonsEnabled(), c.Buttons) << c.Label;
        EXPECT_EQ(model.HeaderRowEnabled(), c.HeaderEnabled) << c.Label;
    }
}

TEST(TablePropsModel, HeaderRowMayFollowAHeaderRow)
{
    TablePropsSource source = Table(4, {3000}, {{2, 0}});
    EXPECT_FALSE(TablePropsModel(source).HeaderRowEnabled());
    // Just row 1, directly above the selection, is a header here while row 0 is not, and that is
    // enough to enable the box.
    source.Rows[1].HeaderRow = 1;
    EXPECT_TRUE(TablePropsModel(source).HeaderRowEnabled());
    source.Rows[0].HeaderRow = 1;
    source.SelectedCells = {{1, 0}, {2, 0}};
    EXPECT_TRUE(TablePropsModel(source).HeaderRowEnabled());
}

TEST(TablePropsModel, NextAndPreviousWrapRound)
{
    TablePropsModel model(Table(2, {2000, 2000}, {{1, 1}}));
    // Row 1 is the last of two, so next goes to row 0, and previous from there goes back to row 1.
    model.StepRow(1);
    EXPECT_EQ(model.SelectedRows(), std::vector<int32_t>{0});
    model.StepRow(-1);
    EXPECT_EQ(model.SelectedRows(), std::vector<int32_t>{1});
    EXPECT_EQ(model.ColumnLabel(), "Columns 1-2"); // the whole row is selected now
    // With both columns selected the step leads to column 2, the one after the first selected
    // column, and does not wrap. The next step starts from column 2 alone and wraps to column 1.
    model.StepColumn(1);
    EXPECT_EQ(model.ColumnLabel(), "Column 2");
    model.StepColumn(1);
    EXPECT_EQ(model.ColumnLabel(), "Column 1");
    model.StepColumn(-1);
    EXPECT_EQ(model.ColumnLabel(), "Column 2");
    // A column holds one cell for each of the two rows, not just for the selected one.
    EXPECT_EQ(model.ColumnCells().size(), 2u);
}

TEST(TablePropsModel, TableWidthScalesAboutTheIndent)
{
    TablePropsSource source = Table(2, {3000, 1000, 4000}, {{0, 0}});
    for (TTableRow &row : source.Rows)
        row.RelativeWidth = kFullRelativeWidth;
    TablePropsModel model(source);
    EXPECT_EQ(model.TableWidthShown(), 1000); // 100.0 %
    // Relative widths are given in tenths of a percent. Halving scales each cell by the same
    // factor, 3000 to 1500 and so on, while the left edge stays at 100.
    model.SetTableWidth(500);                 // 50.0 %
    for (const TTableRow &row : model.Rows()) {
        EXPECT_EQ(row.LeftEdge, kIndent);
        EXPECT_EQ(Widths(row), (std::vector<int32_t>{1500, 500, 2000}));
        EXPECT_EQ(row.RelativeWidth, kFullRelativeWidth / 2);
    }
    // Leaving the relative kind clears the stored share, and from then on the same setter takes
    // twips. 8000 is twice the current 4000.
    model.SetTableWidthKind(false);
    EXPECT_EQ(model.Rows()[0].RelativeWidth, 0);
    model.SetTableWidth(8000); // absolute twips: doubles again
    EXPECT_EQ(Widths(model.Rows()[1]), (std::vector<int32_t>{3000, 1000, 4000}));
    // The share is worked out from the present width: 8000 of the available 8000 is the full
    // value.
    model.SetTableWidthKind(true);
    EXPECT_EQ(model.Rows()[0].RelativeWidth, kFullRelativeWidth);
    // Moving the indent shifts the whole row and does not stretch it: the left edge goes from 100
    // to -200, so the last right edge goes from 8100 to 7800.
    model.SetLeftIndent(-200);
    EXPECT_EQ(model.Rows()[0].LeftEdge, -200);
    EXPECT_EQ(model.Rows()[0].Cells[2].RightEdge, 7800);
}

TEST(TablePropsModel, PercentCellWidthKeepsTheRowWidth)
{
    // The row is 8000 twips wide, so 750 tenths ask for 6000 and the other cell gives up 2000. At
    // 900 tenths the third cell grows by 3200: its left neighbour can give 1820 before it reaches
    // the minimum of 180, and the first cell gives the remaining 1380, falling to 620.
    struct Case
    {
        std::vector<int32_t> Widths;
        int32_t Cell;
        int32_t Tenths;
        std::vector<int32_t> Expected;
    } cases[] = {
        {{4000, 4000}, 0, 500, {4000, 4000}},             // 50 % of 100 %: as it was
        {{4000, 4000}, 0, 750, {6000, 2000}},             // the other shrinks
        {{4000, 4000}, 1, 250, {6000, 2000}},             // no cell right: to the left
        {{4000, 4000}, 0, 1000, {7820, 180}},             // never below 180 twips
        {{2000, 2000, 4000}, 1, 500, {2000, 4000, 2000}}, // right first
        {{2000, 2000, 4000}, 2, 900, {620, 180, 7200}},   // then the nearest left
        {{2000, 2000, 4000}, 0, 125, {1000, 3000, 4000}}, // spare to the right
    };
    for (const Case &c : cases) {
        TablePropsModel model(Table(1, c.Widths, {{0, c.Cell}}));
        model.SetCellWidth(model.CellScope(), c.Tenths, true);
        EXPECT_EQ(Widths(model.Rows()[0]), c.Expected) << c.Cell << " at " << c.Tenths;
        // The row's right edge must stay at 100 + 8000 whichever cells gave or took width.
        EXPECT_EQ(model.Rows()[0].Cells[c.Widths.size() - 1].RightEdge, kIndent + 8000);
    }
}

TEST(TablePropsModel, AbsoluteCellWidthMovesTheEdgesAfterIt)
{
    TablePropsModel model(Table(2, {1000, 2000, 3000}, {{0, 1}, {1, 1}}));
    // An absolute width does not borrow from the neighbours. The middle cell loses 1500, the third
    // keeps its 3000 and moves left, and the table shrinks from 6000 to 4500.
    model.SetCellWidth(model.ColumnCells(), 500, false);
    for (const TTableRow &row : model.Rows())
        EXPECT_EQ(Widths(row), (std::vector<int32_t>{1000, 500, 3000}));
    EXPECT_EQ(model.TableWidth(), 4500);
}

TEST(TablePropsModel, GatheredCellsAndTheirMargins)
{
    TablePropsSource source = Table(2, {2000, 3000}, {{0, 0}, {0, 1}});
    // Each side gets its own value, 100 to 103, so a margin copied to the wrong side would be
    // noticed.
    for (TTableRow &row : source.Rows)
        for (int side = 0; side < 4; ++side)
            row.CellMargins[side] = 100 + side;
    source.Rows[0].Cells[1].VerticalAlignment = 2;
    TablePropsModel model(source);
    GatheredCells cells = model.Gather(model.CellScope());
    // The selected cells differ in width (2000 and 3000) and in alignment, so neither has a common
    // value to show.
    EXPECT_FALSE(cells.Width);
    EXPECT_FALSE(cells.Alignment);
    EXPECT_EQ(model.SameAsTableState(cells), TCheckState::Checked);
    // Turning the option off writes the row's margins into the selected cells as their own, so the
    // numbers stay the same while the state changes to unchecked.
    model.SetSameAsTable(model.CellScope(), false);
    cells = model.Gather(model.CellScope());
    for (int side = 0; side < 4; ++side)
        EXPECT_EQ(cells.Margins[side], 100 + side);
    EXPECT_EQ(model.SameAsTableState(cells), TCheckState::Unchecked);
    EXPECT_EQ(model.Rows()[1].Cells[0].Margins[0], kUnsetTableValue); // not selected
    // One of the two selected cells now has a different top margin, so the state is neither
    // checked nor unchecked.
    model.SetCellMargin({{0, 0}}, csTop, 50);
    EXPECT_EQ(model.SameAsTableState(model.Gather(model.CellScope())), TCheckState::Grey);
}

TEST(TablePropsModel, RowFlagsTurnGreyOnlyWhenTheRowsDiffered)
{
    TablePropsSource source = Table(3, {3000}, {{0, 0}, {1, 0}});
    // The sign of the height carries the exact setting: negative is exactly, positive is at least,
    // and 0 is no height set. The selected rows start with different heights, so the box may be
    // grey; their header flags agree, so that one may not.
    source.Rows[0].Height = -400;
    source.Rows[1].MayNotSplit = 1;
    TablePropsModel model(source);
    EXPECT_FALSE(model.RowHeight());
    EXPECT_TRUE(model.RowHeightMayBeGrey());
    EXPECT_FALSE(model.HeaderRowMayBeGrey());
    model.SetRowHeightCheck(TCheckState::Unchecked);
    EXPECT_EQ(model.RowHeight(), 0);
    // Grey brings back what each row had at the start, -400 and 0, although unchecking has just
    // set both to 0.
    model.SetRowHeightCheck(TCheckState::Grey);
    EXPECT_EQ(model.Rows()[0].Height, -400);
    EXPECT_EQ(model.Rows()[1].Height, 0);
    model.SetRowHeight(300, true);
    EXPECT_EQ(model.RowHeight(), -300);
    model.SetRowHeightExactly(false);
    EXPECT_EQ(model.RowHeight(), 300);
    model.SetAllowBreak(TCheckState::Checked);
    EXPECT_EQ(model.CantSplit(), 0);
    // The same holds here: the second row gets its original flag back after the box was checked.
    model.SetAllowBreak(TCheckState::Grey);
    EXPECT_EQ(model.Rows()[1].MayNotSplit, 1);
    EXPECT_EQ(model.Rows()[2].Height, 0); // not selected
}

TEST(TablePropsModel, ShadingMovesTheRowColourIntoItsCells)
{
    TablePropsSource source = Table(2, {2000, 2000}, {{0, 0}});
    source.Rows[0].Background = 0x00FF00;
    // This cell has no colour of its own, so it shows the colour of its row.
    source.Rows[0].Cells[1].Background = kNoCellBackground;
    TablePropsModel model(source);
    // Just the first cell is in the scope. The row's colour is cleared and handed to the other
    // cell as its own, or that cell would lose the colour it showed before.
    model.SetShading(0, 0x0000FF);
    EXPECT_EQ(model.Rows()[0].Background, kNoCellBackground);
    EXPECT_EQ(model.Rows()[0].Cells[0].Background, 0x0000FF);
    EXPECT_EQ(model.Rows()[0].Cells[1].Background, 0x00FF00);
    EXPECT_EQ(model.Rows()[1].Cells[0].Background, kNoCellBackground);
    EXPECT_FALSE(model.Shading(1)); // the whole table differs
}

TEST(TablePropsModel, ScopesAddCellsMergedAwayBelowTheirStart)
{
    TablePropsSource source = Table(3, {2000, 2000}, {{0, 1}});
    // The second column is merged over rows 0 and 1; row 2 stays outside the merge.
    source.Rows[0].Cells[1].MergeStart = source.Rows[0].Cells[1].Merged = 1;
    source.Rows[1].Cells[1].Merged = 1;
    source.TextSelected = true;
    TablePropsModel model(source);
    EXPECT_EQ(model.SelectionScopeText(), "selected cells");
    // The selection names the start of the merge, and the scope adds the covered cell in row 1, so
    // an edit reaches both records. Scope 1 is the whole table, 3 rows of 2 cells.
    EXPECT_EQ(model.EditScope(0), (std::vector<TableCellRef>{{0, 1}, {1, 1}}));
    EXPECT_EQ(model.EditScope(1).size(), 6u);
    source.ScopeIsTable = true;
    EXPECT_TRUE(TablePropsModel(source).EditScopeIsTable(0));
}

TEST(TablePropsModel, OpeningPageFollowsWholeRowsAndColumns)
{
    TablePropsSource source = Table(2, {2000}, {{0, 0}});
    EXPECT_EQ(TablePropsModel(source).OpeningPage(tpCell), tpCell);
    // 17 is not one of the pages, and the shading page opens instead.
    EXPECT_EQ(TablePropsModel(source).OpeningPage(17), tpShading);
    source.WholeRows = true;
    // A selection of whole rows turns a remembered table page into the row page. With whole
    // columns set as well the column page comes first, yet a remembered borders page is kept.
    EXPECT_EQ(TablePropsModel(source).OpeningPage(tpTable), tpRow);
    source.WholeColumns = true;
    EXPECT_EQ(TablePropsModel(source).OpeningPage(tpRow), tpColumn);
    EXPECT_EQ(TablePropsModel(source).OpeningPage(tpBorders), tpBorders);
}

} // namespace
