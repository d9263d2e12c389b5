// Tables split (ocSplitTable), cells, rows and tables deleted (ocDeleteTableCells) and columns
// given equal widths (ocMakeColumnsEqualWidth); every operation undone and redone to the same
// bytes.
#include "TableOpsFixture.h"

#include "editing/tables/TableSurgery.h"

namespace {

class TableSurgeryTest : public TableOpsTest
{
};

// A row takes one paragraph per cell plus one for its end, so paragraph 0 is r0c0, 1 the row end
// and 2 is r1c0. The new paragraph takes the index of the row's first paragraph: with the caret in
// 2 it becomes 2 and r1c0 moves to 3.
TEST_F(TableSurgeryTest, SplitTableOpensAParagraphAboveTheRow)
{
    struct Case
    {
        const char *name;
        int32_t caretPar;
        // Grid() writes | after a cell, / after a row and ~ after a paragraph outside tables.
        std::string grid;
        int32_t newPar;
    } cases[] = {
        {"at the first row", 0, "~r0c0|/r1c0|/~", 0},
        {"at the second row", 2, "r0c0|/~r1c0|/~", 2},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Table({{1440}, {1440}});
        Par("{23=2}");
        Caret(c.caretPar, 0);
        const std::vector<std::string> before = State();
        Perform(*doc, TSplitTableRequest{});
        EXPECT_EQ(Grid(), c.grid) << c.name;
        EXPECT_FALSE(IsParInTable(*doc, c.newPar)) << c.name;
        EXPECT_EQ(doc->Caret.Par, c.newPar) << c.name;
        ExpectUndoRedoIdentical(before, c.name);
    }
}

TEST_F(TableSurgeryTest, SplitThroughAVerticalMergeGivesTheLowerPartTheStartsLook)
{
    Table({{1440, 2880}, {1440, 2880}}, {{"a", "b"}, {"", "d"}});
    Par("{23=2}");
    // The rows take paragraphs 0 to 2 and 3 to 5, so RowOf(3) below is the second row, whose first
    // cell is covered by the merge that starts here.
    TTableCell &start = RowOf(0).Cells[0];
    start.MergeStart = start.Merged = 1;
    start.Background = 0x00FF00;
    start.Borders[csLeft].Width = 30;
    RowOf(3).Cells[0].Merged = 1;
    Caret(4, 0);
    const std::vector<std::string> before = State();
    Perform(*doc, TSplitTableRequest{});
    EXPECT_EQ(Grid(), "a|b|/~|d|/~");
    // The new paragraph is number 3, so the lower row now begins at 4. Its first cell was given no
    // look of its own above and must have copied the start's.
    const TTableCell &lower = RowOf(4).Cells[0];
    EXPECT_EQ(lower.Background, 0x00FF00);
    EXPECT_EQ(lower.Borders[csLeft].Width, 30);
    EXPECT_EQ(lower.Merged, 0) << "nothing below continues it";
    // One row is left above the split, so the start has nothing to cover and loses its flag too.
    EXPECT_EQ(RowOf(0).Cells[0].Merged, 0);
    ExpectUndoRedoIdentical(before, "through a merge");
}

// Shifting up moves the text and keeps the cell grid, so with A, B, C the bottom cell ends up
// empty. It needs a cell below with the same edges; 0 to 1440 above 0 to 2000 does not match, so a
// is just emptied.
TEST_F(TableSurgeryTest, DeleteCellsShiftsUpOrLeftOrTakesRows)
{
    struct Case
    {
        const char *name;
        std::vector<std::vector<int32_t>> rows;
        std::vector<std::vector<std::string>> texts;
        std::vector<std::pair<int32_t, int32_t>> cells; // none: the caret in paragraph 0
        uint8_t mode;
        std::string grid;
        // Left edge first, then the right edges. In the shift-left case the middle cell goes and c
        // keeps its width of 1500, so its right edge moves from 4000 to 2500.
        std::vector<int32_t> row0;
    } cases[] = {
        {"up in a single row",
         {{1440, 2880}},
         {{"a", "b"}},
         {},
         dcmShiftUp,
         "|b|/~",
         {0, 1440, 2880}},
        {"up in a column A, B, C",
         {{1440, 2880}, {1440, 2880}, {1440, 2880}},
         {{"A", "x"}, {"B", "y"}, {"C", "z"}},
         {},
         dcmShiftUp,
         "B|x|/C|y|/|z|/~",
         {0, 1440, 2880}},
        {"up without an aligned cell below",
         {{1440, 2880}, {2000, 2880}},
         {{"a", "b"}, {"c", "d"}},
         {},
         dcmShiftUp,
         "|b|/c|d|/~",
         {0, 1440, 2880}},
        {"left narrows the row",
         {{1000, 2500, 4000}},
         {{"a", "b", "c"}},
         {{1, 1}},
         dcmShiftLeft,
         "a|c|/~",
         {0, 1000, 2500}},
        {"left over a whole row deletes it",
         {{1000}, {1000}},
         {{"a"}, {"b"}},
         {{0, 0}},
         dcmShiftLeft,
         "b|/~",
         {0, 1000}},
        {"rows",
         {{1440}, {1440}, {1440}},
         {{"a"}, {"b"}, {"c"}},
         {{2, 2}, {4, 4}},
         dcmDeleteRows,
         "a|/~",
         {0, 1440}},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Table(c.rows, c.texts);
        Par("{23=2}");
        if (c.cells.empty())
            Caret(0, 0);
        else
            SelectCells(c.cells);
        const std::vector<std::string> before = State();
        Perform(*doc, TDeleteTableCellsRequest{c.mode});
        EXPECT_EQ(Grid(), c.grid) << c.name;
        EXPECT_EQ(Edges(0), c.row0) << c.name;
        ExpectUndoRedoIdentical(before, c.name);
    }
}

TEST_F(TableSurgeryTest, DeletingEveryRowOrTheTableRemovesIt)
{
    for (uint8_t mode : {dcmDeleteRows, dcmDeleteTable}) {
        doc = NewDocumentWithWindow();
        Par("x{23=2}");
        Table({{1440}, {1440}});
        Par("y{23=2}");
        // Paragraph 0 is x, so the cells are 1 and 3. The selection touches both rows, which makes
        // deleting its rows the same as deleting the table.
        SelectCells({{1, 1}, {3, 3}});
        const std::vector<std::string> before = State();
        Perform(*doc, TDeleteTableCellsRequest{mode});
        EXPECT_EQ(Grid(), "x~y~") << int(mode);
        ExpectUndoRedoIdentical(before, "mode " + std::to_string(mode));
    }
}

TEST_F(TableSurgeryTest, DistributeColumnsGivesEqualWidths)
{
    struct Case
    {
        const char *name;
        std::vector<int32_t> edges;
        std::vector<std::pair<int32_t, int32_t>> cells; // none: the caret's table
        // The edges are rounded, not the widths: thirds of 1000 lie at 333.3 and 666.7, so 333 and
        // 667, while three widths of 333 would end at 999. With two cells selected, 900 is halved
        // and the third cell stays at 900 to 1000.
        std::vector<int32_t> row0;
    } cases[] = {
        {"1000 twips over three cells", {100, 900, 1000}, {}, {0, 333, 667, 1000}},
        {"two selected cells of three", {100, 900, 1000}, {{0, 1}}, {0, 450, 900, 1000}},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Table({c.edges, c.edges});
        Par("{23=2}");
        if (c.cells.empty())
            Caret(0, 0);
        else
            SelectCells(c.cells);
        const std::vector<std::string> before = State();
        Perform(*doc, TMakeColumnsEqualWidthRequest{});
        EXPECT_EQ(Edges(0), c.row0) << c.name;
        ExpectUndoRedoIdentical(before, c.name);
    }
}

// A selected block over a vertical merge takes the cells the merge covers below along, so
// that the merged cell keeps its edges in every row.
TEST_F(TableSurgeryTest, DistributeColumnsKeepsAVerticalMergeTogether)
{
    Table({{1000, 2880}, {1000, 2880}}, {{"a", "b"}, {"", "d"}});
    Par("{23=2}");
    TTableCell &start = RowOf(0).Cells[0];
    start.MergeStart = start.Merged = 1;
    RowOf(3).Cells[0].Merged = 1;
    // Both cells of the first row are selected but just the right one of the second; paragraph 3,
    // the covered cell, is left out. Its row must still get the edge 1440, half of 2880.
    SelectCells({{0, 1}, {4, 4}});
    const std::vector<std::string> before = State();
    Perform(*doc, TMakeColumnsEqualWidthRequest{});
    EXPECT_EQ(Edges(0), (std::vector<int32_t>{0, 1440, 2880}));
    EXPECT_EQ(Edges(3), (std::vector<int32_t>{0, 1440, 2880}));
    ExpectUndoRedoIdentical(before, "over a merge");
}

} // namespace
