// Cells merged (ocMergeCells) and split (ocSplitCells); every operation undone and redone to the
// same bytes.
#include "TableOpsFixture.h"
#include "embedded/UITextIds.h"

#include "document/OperationRequests.h"
#include "document/tables/TableSelection.h"
#include "editing/tables/TableRowText.h"
#include "editing/tables/TableSurgery.h"

namespace {

// Builds small tables, merges or splits cells through requests and compares the whole table in
// compact strings. Grid gives the text, Edges the column edges of a row, and Flags the vertical
// merge of one column. Split and the merge request work on the current selection or caret, so that
// has to be set first. State() is captured just before the operation and goes to
// ExpectUndoRedoIdentical after the checks.
class CellMergingTest : public TableOpsTest
{
protected:
    // The merge flags of cell k of each row, as "s" (merge start), "m" (merged away) or "-".
    std::string Flags(int32_t tableFirst, int32_t k)
    {
        std::string flags;
        for (const TableRowSpan &row : TableRowSpans(*doc, tableFirst)) {
            const TTableCell &cell = doc->TableRow(row.Row)->Cells[k];
            // The first cell of a vertical merge has both flags set, so it must be tested before
            // Merged alone, which would report it as "m".
            flags += cell.MergeStart && cell.Merged ? "s" : cell.Merged ? "m" : "-";
        }
        return flags;
    }
    void Split(int32_t columns, int32_t rows)
    {
        // The request carries no counts; they are stored beforehand and the operation picks them
        // up from there.
        StoreSplitCounts({columns, rows});
        Perform(*doc, TSplitCellsRequest{});
    }
    // Writes the flags straight into the cells of rows fromRow to toRow, both included, instead of
    // performing a request. State() therefore has to be taken after this call, or undo would be
    // compared with the unmerged table.
    void MergeDown(int32_t tableFirst, int32_t k, int32_t fromRow, int32_t toRow)
    {
        const std::vector<TableRowSpan> rows = TableRowSpans(*doc, tableFirst);
        for (int32_t r = fromRow; r <= toRow; ++r) {
            TTableCell &cell = doc->TableRow(rows[size_t(r)].Row)->Cells[k];
            cell.Merged = 1;
            cell.MergeStart = r == fromRow ? 1 : 0;
        }
    }
};

TEST_F(CellMergingTest, MergedCellsKeepTheirTextInOneCell)
{
    // In the grid strings "|" closes a cell, "/" a row, and "~" separates paragraphs; the last "~"
    // is the paragraph after the table. "a~c|b|/|d|/~" is thus a merged cell with a and c beside
    // b, then an emptied cell beside d.
    struct Case
    {
        const char *name;
        std::vector<std::vector<int32_t>> rows;
        std::vector<std::vector<std::string>> texts;
        // First and last paragraph of each selected block. The row end counts as a paragraph too,
        // so in a table of two columns with one paragraph per cell the second row starts at 3.
        std::vector<std::pair<int32_t, int32_t>> cells;
        std::string grid;
        std::vector<int32_t> row0; // edges of the first row after the merge
        std::string column0;       // merge flags of cell 0 per row
    } cases[] = {
        {"two empty cells", {{1440, 2880}}, {{"", ""}}, {{0, 0}, {1, 1}}, "|/~", {0, 2880}, "-"},
        {"an empty first cell",
         {{1440, 2880}},
         {{"", "b"}},
         {{0, 0}, {1, 1}},
         "b|/~",
         {0, 2880},
         "-"},
        {"two filled cells",
         {{1000, 2000, 3000}},
         {{"a", "b", "c"}},
         {{1, 1}, {2, 2}},
         "a|b~c|/~",
         {0, 1000, 3000},
         "-"},
        {"a column of two rows",
         {{1440, 2880}, {1440, 2880}},
         {{"a", "b"}, {"c", "d"}},
         {{0, 0}, {3, 3}},
         "a~c|b|/|d|/~",
         {0, 1440, 2880},
         "sm"},
        {"a column under an empty cell",
         {{1440, 2880}, {1440, 2880}},
         {{"", "b"}, {"c", "d"}},
         {{0, 0}, {3, 3}},
         "c|b|/|d|/~",
         {0, 1440, 2880},
         "sm"},
        {"a whole block leaves one row",
         {{1440, 2880}, {1440, 2880}},
         {{"a", "b"}, {"c", "d"}},
         {{0, 1}, {3, 4}},
         "a~b~c~d|/~",
         {0, 2880},
         "-"},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Table(c.rows, c.texts);
        Par("{23=2}");
        SelectCells(c.cells);
        const std::vector<std::string> before = State();
        Perform(*doc, TMergeCellsRequest{});
        // Cells in a row become one cell and lose the edge between them. Cells in a column keep
        // their rows and are joined by flags, "sm". An empty cell adds no blank paragraph: "" and
        // "b" give "b", not "~b".
        EXPECT_EQ(Grid(), c.grid) << c.name;
        EXPECT_EQ(Edges(0), c.row0) << c.name;
        EXPECT_EQ(Flags(0, 0), c.column0) << c.name;
        ExpectUndoRedoIdentical(before, c.name);
    }
}

TEST_F(CellMergingTest, TheMergeTakesTheOuterBordersOfTheBlock)
{
    Table({{1440, 2880}, {1440, 2880}}, {{"a", "b"}, {"c", "d"}});
    Par("{23=2}");
    RowOf(3).Cells[0].Borders[csBottom].Width = 45;
    // Both cells of the first row but only the first of the second: three cells of four form no
    // rectangle.
    SelectCells({{0, 1}, {3, 3}});
    TMergeCellsState state;
    GetMergeCellsState(*doc, state);
    EXPECT_EQ(state.Reason, kMergeReasonNotMergeable) << "an L-shaped block";
    SelectCells({{0, 0}, {3, 3}});
    Perform(*doc, TMergeCellsRequest{});
    // The merged cell belongs to the first row, yet its bottom border comes from the lowest cell
    // of the block. Sideways, the right border likewise comes from the last cell.
    EXPECT_EQ(RowOf(0).Cells[0].Borders[csBottom].Width, 45);

    doc = NewDocumentWithWindow();
    Table({{1440, 2880}});
    Par("{23=2}");
    RowOf(0).Cells[1].Borders[csRight].Width = 30;
    SelectCells({{0, 1}});
    Perform(*doc, TMergeCellsRequest{});
    EXPECT_EQ(RowOf(0).Cells[0].Borders[csRight].Width, 30);
}

TEST_F(CellMergingTest, SplitCellsDealTheParagraphsOut)
{
    // Paragraphs are dealt in order, the earlier cells taking the remainder: 7 into 3 gives 3, 2
    // and 2, and 5 into 3 gives 2, 2 and 1. Two by two fills a row before going down. Widths do
    // the same: 1000 into 3 is 334, 333 and 333, hence the edges 334 and 667.
    struct Case
    {
        const char *name;
        std::vector<std::vector<int32_t>> rows;
        std::vector<std::vector<std::string>> texts;
        SplitCounts counts;
        std::string grid;
        std::vector<int32_t> row0;
        std::string column1; // merge flags of cell 1 per row
    } cases[] = {
        {"one paragraph into 3 columns",
         {{3000}},
         {{"a"}},
         {3, 1},
         "a|||/~",
         {0, 1000, 2000, 3000},
         ""},
        {"7 paragraphs into 3 columns",
         {{3000}},
         {{"a~b~c~d~e~f~g"}},
         {3, 1},
         "a~b~c|d~e|f~g|/~",
         {0, 1000, 2000, 3000},
         ""},
        {"a remainder stays in the first column",
         {{1000}},
         {{"a"}},
         {3, 1},
         "a|||/~",
         {0, 334, 667, 1000},
         ""},
        {"5 paragraphs into 3 rows",
         {{1440, 2880}},
         {{"a~b~c~d~e", "z"}},
         {1, 3},
         "a~b|z|/c~d||/e||/~",
         {0, 1440, 2880},
         "smm"},
        {"2 by 2",
         {{2000, 3000}},
         {{"a~b~c~d", "z"}},
         {2, 2},
         "a|b|z|/c|d||/~",
         {0, 1000, 2000, 3000},
         "sm"},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Table(c.rows, c.texts);
        Par("{23=2}");
        Caret(0, 0);
        const std::vector<std::string> before = State();
        Split(c.counts.Columns, c.counts.Rows);
        EXPECT_EQ(Grid(), c.grid) << c.name;
        EXPECT_EQ(Edges(0), c.row0) << c.name;
        if (!c.column1.empty()) {
            // There is one more edge than cells, so size - 2 is the last cell of the row: 1 for
            // three edges, 2 for four. That is the neighbour that was not split, merged down over
            // the rows the split added.
            EXPECT_EQ(Flags(0, int32_t(c.row0.size()) - 2), c.column1) << c.name;
        }
        ExpectUndoRedoIdentical(before, c.name);
    }
}

// A cell spanning its own row and three merged rows split into 2 rows: no row is added; the
// second row below starts the lower cell and the third stays merged under it.
TEST_F(CellMergingTest, SplitOfAMergedCellUsesTheRowsItSpans)
{
    const int32_t t = Table({{1440, 2880}, {1440, 2880}, {1440, 2880}, {1440, 2880}},
                            {{"a~b", "1"}, {"", "2"}, {"", "3"}, {"", "4"}});
    Par("{23=2}");
    MergeDown(t, 0, 0, 3);
    Caret(0, 0);
    const std::vector<std::string> before = State();
    Split(1, 2);
    EXPECT_EQ(Grid(), "a|1|/|2|/b|3|/|4|/~");
    // Two cells of two rows each: the upper one covers rows 0 and 1, the lower one rows 2 and 3,
    // where the text "b" now stands.
    EXPECT_EQ(Flags(t, 0), "smsm");
    ExpectUndoRedoIdentical(before, "m = 3, R = 2");
}

TEST_F(CellMergingTest, OnlyVisibleCellsOfASelectionAreSplit)
{
    const int32_t t = Table({{1440, 2880}, {1440, 2880}}, {{"a", "b"}, {"", "d"}});
    Par("{23=2}");
    MergeDown(t, 0, 0, 1);
    SelectCells({{0, 0}, {3, 3}});
    const std::vector<std::string> before = State();
    Split(2, 1);
    EXPECT_EQ(Grid(), "a||b|/||d|/~");
    EXPECT_EQ(Edges(0), (std::vector<int32_t>{0, 720, 1440, 2880}));
    // The second row now starts at paragraph 4, not 3, because the split put one more cell into
    // the first row. The merged-away cell below is divided at 720 as well, which keeps the columns
    // aligned.
    EXPECT_EQ(Edges(4), (std::vector<int32_t>{0, 720, 1440, 2880}));
    EXPECT_EQ(Flags(t, 0) + Flags(t, 1), "smsm") << "each new column keeps the merge";
    ExpectUndoRedoIdentical(before, "merged-away cells");
}

TEST_F(CellMergingTest, ASplitPastSixtyThreeCellsIsRefusedBeforeAnythingChanges)
{
    std::vector<int32_t> edges;
    // 62 edges make 62 cells. Splitting one into 3 would give 64 and is refused; splitting it into
    // 2 gives exactly the 63 allowed.
    for (int32_t k = 1; k <= 62; ++k)
        edges.push_back(100 * k);
    Table({edges});
    Par("{23=2}");
    Caret(0, 0);
    const std::vector<std::string> before = State();
    Split(3, 2);
    EXPECT_EQ(messages.shown, (std::vector<int32_t>{kTextThisOperationWouldExceedTheMaximum}));
    EXPECT_TRUE(State() == before);
    Split(2, 1);
    EXPECT_EQ(RowOf(0).CellCount, 63);
}

} // namespace
