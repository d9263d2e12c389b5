// Rows, columns and cells inserted (ocInsertAtTableMarker, ocInsertRowsAbove, ocInsertRowsBelow,
// ocInsertColumnsLeft, ocInsertColumnsRight and ocInsertCells) and the steps between cells
// (ocTableTabStep and Shift+Tab); every operation undone and redone to the same bytes.
#include "TableOpsFixture.h"
#include "embedded/UITextIds.h"

#include "document/selection/TCompoundFragment.h"
#include "document/tables/TableSelection.h"

namespace {

// Builds small tables, sets the caret, the cell selection or the table marker, sends a request and
// compares the grid text, cell edges, merge flags or messages with expected values. Every cell
// here holds one paragraph and a row end takes one more, so a row of n cells fills n + 1
// paragraphs; the paragraph numbers in the cases follow from that. Tests that loop over cases make
// a new document for each. Where an operation should succeed, State is taken after the setup and
// before the request, and ExpectUndoRedoIdentical then undoes and redoes against it.
class TableRowsColumnsTest : public TableOpsTest
{
};

// Selected rows that touch form one group, which gets as many new rows as it has, all on one side;
// rows that lie apart are groups of their own. Row r's only cell is paragraph 2r, so selecting 0,
// 2 and 4 puts three rows above the first, while 0 and 4 put one above the first row and one above
// the third.
TEST_F(TableRowsColumnsTest, RowsGoAboveOrBelowEachGroupOfSelectedRows)
{
    struct Case
    {
        const char *name;
        bool above;
        std::vector<std::pair<int32_t, int32_t>> cells; // selected (first, last) paragraphs
        std::string grid;
    } cases[] = {
        {"above three adjacent rows",
         true,
         {{0, 0}, {2, 2}, {4, 4}},
         "|/|/|/r0c0|/r1c0|/r2c0|/r3c0|/~"},
        {"above rows 1 and 3", true, {{0, 0}, {4, 4}}, "|/r0c0|/r1c0|/|/r2c0|/r3c0|/~"},
        {"below rows 1 and 3", false, {{0, 0}, {4, 4}}, "r0c0|/|/r1c0|/r2c0|/|/r3c0|/~"},
        {"below the last row", false, {{6, 6}}, "r0c0|/r1c0|/r2c0|/r3c0|/|/~"},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Table({{1440}, {1440}, {1440}, {1440}});
        Par("{23=2}");
        SelectCells(c.cells);
        const std::vector<std::string> before = State();
        InsertRowsAt(c.above);
        EXPECT_EQ(Grid(), c.grid) << c.name;
        ExpectUndoRedoIdentical(before, c.name);
    }
}

// Row 0 is paragraphs 0 to 2 and row 1 is 3 to 5, with its cell 1 merged into the one above. A row
// put above paragraph 3 falls between the merge's start and its continuation, so its cell 1 must
// be Merged too or the merge would be cut. A row after the last one has no merge to carry on.
TEST_F(TableRowsColumnsTest, NewRowKeepsVerticalMergesInsideTheTableOnly)
{
    struct Case
    {
        const char *name;
        bool above;
        int32_t caretPar;
        uint8_t merged; // the new row's cell 1
    } cases[] = {
        {"below the last row", false, 3, 0},
        {"inside the table", true, 3, 1},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        const int32_t t = Table({{1440, 2880}, {1440, 2880}}, {{"a", "b"}, {"c", ""}});
        Par("{23=2}");
        // These flags go straight into the row records, not through an operation, so they must be
        // set before State is taken, or the undone table would differ from the snapshot.
        RowOf(t).Cells[1].MergeStart = RowOf(t).Cells[1].Merged = 1;
        RowOf(t + 3).Cells[1].Merged = 1;
        Caret(c.caretPar, 0);
        const std::vector<std::string> before = State();
        InsertRowsAt(c.above);
        // A row above takes over paragraph 3 and pushes the old one down; a row below starts at 6,
        // just after row 1's end at 5.
        const int32_t newRow = c.above ? 3 : 6;
        EXPECT_EQ(RowOf(newRow).Cells[1].Merged, c.merged) << c.name;
        EXPECT_EQ(RowOf(newRow).Cells[1].MergeStart, 0) << c.name;
        EXPECT_EQ(doc->Caret.Par, newRow) << c.name;
        ExpectUndoRedoIdentical(before, c.name);
    }
}

// As many columns go in as cells are selected: 62 + 1 = 63 is accepted, 62 + 2 = 64 is refused as
// a whole, with one message and no column added.
TEST_F(TableRowsColumnsTest, ColumnsStopAtSixtyThreeCells)
{
    struct Case
    {
        const char *name;
        int32_t selectedCells;
        int32_t cells;             // after the command
        std::vector<int32_t> told; // messages
    } cases[] = {
        {"one cell of 62", 1, 63, {}},
        {"two cells of 62", 2, 62, {kTextThisOperationWouldExceedTheMaximum}},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        messages.shown.clear();
        std::vector<int32_t> edges;
        for (int32_t k = 1; k <= 62; ++k)
            edges.push_back(100 * k);
        Table({edges});
        Par("{23=2}");
        std::vector<std::pair<int32_t, int32_t>> cells;
        for (int32_t k = 0; k < c.selectedCells; ++k)
            cells.push_back({k, k});
        SelectCells(cells);
        const std::vector<std::string> before = State();
        Perform(*doc, TInsertColumnsRightRequest{});
        EXPECT_EQ(RowOf(0).CellCount, c.cells) << c.name;
        EXPECT_EQ(messages.shown, c.told) << c.name;
        // ExpectUndoRedoIdentical fails when nothing changed, so a refusal is compared with the
        // snapshot directly.
        if (c.told.empty())
            ExpectUndoRedoIdentical(before, c.name);
        else
            EXPECT_EQ(State(), before) << c.name;
    }
}

// The marker is anchored in the first row, which has a single cell, yet the answer turns on the
// second row: the limit applies to the table's rows, not just to the anchor's. The query itself
// shows the message when it says no.
TEST_F(TableRowsColumnsTest, MarkerColumnIsRefusedWhenARowIsFull)
{
    struct Case
    {
        int32_t cells;
        bool allowed;
    } cases[] = {{62, true}, {63, false}};
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        messages.shown.clear();
        std::vector<int32_t> edges;
        for (int32_t k = 1; k <= c.cells; ++k)
            edges.push_back(100 * k);
        const int32_t t = Table({{1000}, edges});
        doc->TableMarker.Kind = tmkColumn;
        doc->TableMarker.Anchor = t;
        EXPECT_EQ(CanAddTableColumn(*doc), c.allowed) << c.cells;
        EXPECT_EQ(messages.shown.empty(), c.allowed) << c.cells;
    }
}

// The new column is as wide as the caret's cell, 1000, and enters a row only if that row has an
// edge at the insertion point. On the right that point is 1000, which row 1 lacks, so it stays as
// it was. On the left it is 0, which both rows share, so row 1's edges become 1000, 1500 + 1000 =
// 2500 and 3000 + 1000 = 4000.
TEST_F(TableRowsColumnsTest, ColumnsGoOnlyWhereARowHasTheBoundary)
{
    struct Case
    {
        const char *name;
        bool left;
        std::vector<int32_t> row0, row1; // edges after
        std::string grid;
    } cases[] = {
        {"right of the first cell",
         false,
         {0, 1000, 2000, 3000},
         {0, 1500, 3000},
         "r0c0||r0c1|/r1c0|r1c1|/~"},
        {"left of the first cell",
         true,
         {0, 1000, 2000, 3000},
         {0, 1000, 2500, 4000},
         "|r0c0|r0c1|/|r1c0|r1c1|/~"},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Table({{1000, 2000}, {1500, 3000}});
        Par("{23=2}");
        Caret(0, 1);
        const std::vector<std::string> before = State();
        InsertColumnsAt(c.left);
        EXPECT_EQ(Grid(), c.grid) << c.name;
        // Row 0 now has three cells and its end, paragraphs 0 to 3, so both 4 and 5 lie in row 1.
        const int32_t second = c.left ? 5 : 4;
        EXPECT_EQ(Edges(0), c.row0) << c.name;
        EXPECT_EQ(Edges(second), c.row1) << c.name;
        ExpectUndoRedoIdentical(before, c.name);
    }
}

// The marker stands at the right edge of a selected block 2700 wide. The new column takes its room
// from that block: four columns share it at 2700 / 4 = 675 each, and the unselected column keeps
// its edge at 3600, so the table gets no wider.
TEST_F(TableRowsColumnsTest, ColumnAtTheMarkerTakesItsRoomFromASelectedBlock)
{
    const int32_t t = Table({{900, 1800, 2700, 3600}, {900, 1800, 2700, 3600}});
    Par("{23=2}");
    // The first three columns selected in both rows.
    SelectCells({{0, 2}, {5, 7}});
    // The expected edges hold only for a selection that counts as whole columns, so the test stops
    // here if it does not.
    ASSERT_EQ(GetTableSelectionExtent(*doc), tseColumns);
    doc->TableMarker.Kind = tmkColumn;
    doc->TableMarker.Anchor = t;
    doc->TableMarker.X = 2700;
    const std::vector<std::string> before = State();
    Perform(*doc, TInsertAtTableMarkerRequest{});
    // Five cells and a row end make six paragraphs, so 5 and 11 are the two row ends.
    for (int32_t row : {5, 11})
        EXPECT_EQ(Edges(row), (std::vector<int32_t>{0, 675, 1350, 2025, 2700, 3600})) << row;
    ExpectUndoRedoIdentical(before, "block of three");
}

// Two selected cells mean two empty ones go in above A. The column then needs five places and has
// three rows, so two rows are added.
TEST_F(TableRowsColumnsTest, ShiftingCellsDownMovesTheColumnIntoNewRows)
{
    Table({{1440}, {1440}, {1440}}, {{"A"}, {"B"}, {"C"}});
    Par("{23=2}");
    SelectCells({{0, 0}, {2, 2}});
    const std::vector<std::string> before = State();
    Perform(*doc, TInsertCellsRequest{icmShiftDown});
    EXPECT_EQ(Grid(), "|/|/A|/B|/C|/~");
    ExpectUndoRedoIdentical(before, "A, B, C");
}

TEST_F(TableRowsColumnsTest, ShiftingCellsRightWidensTheirRowOnly)
{
    Table({{1000, 2000}, {1000, 2000}});
    Par("{23=2}");
    Caret(1, 0);
    const std::vector<std::string> before = State();
    Perform(*doc, TInsertCellsRequest{icmShiftRight});
    EXPECT_EQ(Grid(), "r0c0||r0c1|/r1c0|r1c1|/~");
    // Paragraphs 3 and 6 are the row ends after the insert. The new cell is 1000 wide and pushes
    // r0c1 out to 3000, while row 1 keeps its edges, so the rows no longer end at the same place.
    EXPECT_EQ(Edges(3), (std::vector<int32_t>{0, 1000, 2000, 3000}));
    EXPECT_EQ(Edges(6), (std::vector<int32_t>{0, 1000, 2000}));
    ExpectUndoRedoIdentical(before, "shift right");
}

TEST_F(TableRowsColumnsTest, TabAndShiftTabStepThroughTheCells)
{
    // Cell 1 of rows 0-2 is one vertical merge.
    const int32_t t =
        Table({{1000, 2000}, {1000, 2000}, {1000, 2000}}, {{"a", "b"}, {"c", ""}, {"e", ""}});
    Par("{23=2}");
    RowOf(t).Cells[1].MergeStart = RowOf(t).Cells[1].Merged = 1;
    RowOf(t + 3).Cells[1].Merged = 1;
    RowOf(t + 6).Cells[1].Merged = 1;
    struct Step
    {
        bool back;
        int32_t par;    // the caret's paragraph after the step
        int32_t selEnd; // the selected cell text's end offset; 0: nothing selected
    } steps[] = {
        {false, 1, 1}, // a -> b
        {false, 3, 1}, // b -> c
        {false, 1, 1}, // c -> the merged-away cell: b covers it
        {false, 6, 1}, // on from the row of c: e
        {true, 1, 1},  // back into the merge
        {true, 3, 1},  // on back from the row of e's merged neighbour: c
        {true, 1, 1},  // b
        {true, 0, 1},  // a
        {true, 0, 1},  // the first cell: nothing happens
    };
    // One document serves all the steps, and their order matters: from b, Tab leads to c the first
    // time but to e once the merge was entered from c's row, though the caret is in paragraph 1
    // both times.
    Caret(0, 0);
    for (size_t i = 0; i < std::size(steps); ++i) {
        if (steps[i].back)
            MoveToAdjacentCell(*doc, doc->Caret.Par);
        else
            Perform(*doc, TTableTabStepRequest{});
        followUps.UpdateSelectionState(*doc);
        EXPECT_EQ(doc->Caret.Par, steps[i].par) << "step " << i;
        EXPECT_EQ(doc->Caret.Offset, 0) << "step " << i;
        const bool selected = !IsFragmentEmpty(&doc->Selection());
        EXPECT_EQ(selected, steps[i].selEnd > 0) << "step " << i;
    }
    EXPECT_FALSE(doc->History().UndoEntry()) << "stepping records nothing";
}

// Paragraph 4 is the last cell, so Tab adds a row at paragraph 6 and puts the caret there. The row
// above it has Merged set in cell 1, which the new row must not take over.
TEST_F(TableRowsColumnsTest, TabInTheLastCellAppendsARowWithoutMerges)
{
    const int32_t t = Table({{1000, 2000}, {1000, 2000}});
    Par("{23=2}");
    RowOf(t).Cells[1].MergeStart = RowOf(t).Cells[1].Merged = 1;
    RowOf(t + 3).Cells[1].Merged = 1;
    Caret(4, 2);
    const std::vector<std::string> before = State();
    Perform(*doc, TTableTabStepRequest{});
    EXPECT_EQ(Grid(), "r0c0|r0c1|/r1c0|r1c1|/||/~");
    EXPECT_EQ(doc->Caret.Par, 6);
    EXPECT_EQ(RowOf(6).Cells[1].Merged, 0);
    ExpectUndoRedoIdentical(before, "Tab in the last cell");
}

} // namespace
