/*
 * Checks lookups of cells, rows, tables and column edges, and what the current selection allows in
 * a table. Most tests build one document with a 3 x 3 table, address its paragraphs by row and
 * column, and select cells through DocSelection. The queries take the document alone and read the
 * selection from it, so the selection has to be set before each question.
 */
#include "SelectionTestFixture.h"

#include "document/selection/SelectionQueries.h"
#include "document/tables/TableQueries.h"
#include "document/tables/TableSelection.h"

namespace {

// A test must call ThreeByThree before it uses C or SelectCells, since the table position, the
// cell length and the selection object are set there; until then the selection pointer is null.
class TableQueriesTest : public SelectionTestFixture
{
protected:
    // "intro", a 3 x 3 table at paragraph 1, "after".
    TDoc &ThreeByThree()
    {
        TDoc &doc = NewDoc();
        Text(doc, "intro");
        t = Table(doc, {{1440, 2880, 4320}, {1440, 2880, 4320}, {1440, 2880, 4320}});
        Text(doc, "after");
        // The length of the first cell serves as the end offset for every cell of this table.
        cell = Len(doc, t);
        selection = std::make_unique<DocSelection>(doc);
        return doc;
    }

    // Each row takes four paragraphs: three cells and then the row-end mark, so column 3 addresses
    // the mark of row r.
    int32_t C(int32_t r, int32_t c) const { return CellPar(t, 3, r, c); }

    // The first cell replaces the old selection, as the flags are still 0, and each later one is
    // added to it. An empty list would leave the previous selection in place.
    void SelectCells(const std::vector<std::pair<int32_t, int32_t>> &cells)
    {
        int flags = 0;
        for (auto [r, c] : cells) {
            selection->SetSelection(C(r, c), 0, C(r, c), cell, flags);
            selection->RememberSelection();
            flags = ssAddRange;
        }
    }

    int32_t t = 0;
    int32_t cell = 0;
    std::unique_ptr<DocSelection> selection;
};

TEST_F(TableQueriesTest, CellRowAndTableRanges)
{
    TDoc &doc = ThreeByThree();
    TTextRange range;
    GetCellRange(doc, C(1, 1), range);
    EXPECT_EQ(range, Range(C(1, 1), 0, C(1, 1), cell));
    // Four steps from cell (0, 0) pass columns 1 and 2 and the row end, and arrive at the first
    // cell of the next row.
    GetCellRangeAfter(doc, C(0, 0), 4, range);
    EXPECT_EQ(range, Range(C(1, 0), 0, C(1, 0), cell)) << "the row end counts as a cell";
    GetRowRange(doc, C(1, 2), range);
    // The range runs to offset 1 of the row-end paragraph, so it takes in the mark itself; the
    // table range below ends the same way.
    EXPECT_EQ(range, Range(C(1, 0), 0, C(1, 3), 1));
    GetTableRange(doc, C(2, 1), range);
    EXPECT_EQ(range, Range(t, 0, C(2, 3), 1));
    EXPECT_EQ(GetCellIndex(doc, C(2, 2)), 2);
    EXPECT_EQ(GetRowNumber(doc, C(2, 2)), 2);
    EXPECT_TRUE(IsRowEndPar(doc, C(0, 3)));
    EXPECT_FALSE(IsRowEndPar(doc, C(0, 2)));
    EXPECT_TRUE(InSameTable(doc, C(0, 0), C(2, 3)));
    EXPECT_FALSE(InSameTable(doc, 0, C(0, 0)));
    EXPECT_FALSE(InSameCell(doc, C(0, 0), C(0, 1)));

    // In the bounds x is the left edge and y the right edge. The row-end mark has neither, so both
    // come back as kNoCellBound.
    EXPECT_EQ(GetCellBounds(doc, C(0, 0)).x, 0);
    EXPECT_EQ(GetCellBounds(doc, C(0, 0)).y, 1440);
    EXPECT_EQ(GetCellBounds(doc, C(0, 2)).x, 2880);
    EXPECT_EQ(GetCellBounds(doc, C(0, 3)).x, kNoCellBound);
    EXPECT_EQ(GetCellBounds(doc, C(0, 3)).y, kNoCellBound);
}

TEST_F(TableQueriesTest, AParagraphOutsideTablesSeparatesThem)
{
    TDoc &doc = NewDoc();
    const int32_t first = Table(doc, {{1440, 2880}});
    Text(doc, "between");
    const int32_t second = Table(doc, {{1440, 2880}});
    // Two paragraphs of one table are accepted, while two tables of the same shape with text
    // between them are told apart from either side.
    EXPECT_TRUE(InSameTable(doc, CellPar(first, 2, 0, 1), first));
    EXPECT_FALSE(InSameTable(doc, first, second));
    EXPECT_FALSE(InSameTable(doc, second, first));
}

// With the last argument false every distinct edge is listed. With true, edges a few twips apart
// become one and the more frequent value stays, so 1442, found once, gives way to 1440, found
// three times.
TEST_F(TableQueriesTest, ColumnEdgesMergeNearlyEqualValues)
{
    TDoc &doc = NewDoc();
    Text(doc, "x");
    // 1440 three times (with the left edges of 0), 1442 once, 2880 twice.
    int32_t first = Table(doc, {{1440, 2880}, {1440, 2880}, {1442}, {1440}});
    EXPECT_EQ(GetTableColumnEdges(doc, first, nullptr, false),
              (std::vector<int32_t>{0, 1440, 1442, 2880}));
    EXPECT_EQ(GetTableColumnEdges(doc, first, nullptr, true),
              (std::vector<int32_t>{0, 1440, 2880}));

    TDoc &tie = NewDoc();
    Text(tie, "x");
    int32_t second = Table(tie, {{1440}, {1443}});
    // Both values occur once and lie 3 twips apart; 1440, the lower one and the one of the first
    // row, is kept.
    EXPECT_EQ(GetTableColumnEdges(tie, second, nullptr, true), (std::vector<int32_t>{0, 1440}));
}

// Two cells side by side give no extent, while one cell from every row makes a column. The row
// cases end after the row-end mark, and whether all rows are covered separates tseAllRows from
// tseSomeRows.
TEST_F(TableQueriesTest, SelectionExtents)
{
    TDoc &doc = ThreeByThree();
    struct Case
    {
        const char *name;
        std::vector<std::pair<int32_t, int32_t>> cells;
        TTextRange whole; // used when cells is empty
        uint8_t extent;
    } cases[] = {
        {"text outside the table", {}, Range(0, 0, 0, 3), tseNone},
        {"two cells of one row", {{0, 0}, {0, 1}}, {}, tseNone},
        {"first column", {{0, 0}, {1, 0}, {2, 0}}, {}, tseColumns},
        {"two full rows", {}, Range(t, 0, C(1, 3), 1), tseSomeRows},
        {"every row", {}, Range(t, 0, C(2, 3), 1), tseAllRows},
    };
    for (const Case &c : cases) {
        if (c.cells.empty())
            selection->SetSelectionRange(c.whole, 0);
        else
            SelectCells(c.cells);
        EXPECT_EQ(GetTableSelectionExtent(doc), c.extent) << c.name;
    }
}

TEST_F(TableQueriesTest, MergeCellsState)
{
    TDoc &doc = ThreeByThree();
    // One state object serves all the calls, so each call has to set CanMerge anew: it goes from
    // true to false and back to true in the last case.
    TMergeCellsState state;

    SelectCells({{0, 0}, {0, 1}});
    GetMergeCellsState(doc, state);
    EXPECT_TRUE(state.CanMerge);
    EXPECT_EQ(state.LeftEdge, 0);
    // The merged cell would span columns 0 and 1, from the left edge 0 to the right edge 2880 of
    // the second cell.
    EXPECT_EQ(state.RightEdge, 2880);
    EXPECT_EQ(state.FirstRow, 0);
    EXPECT_EQ(state.LastRow, 0);

    // Column 1 is missing between the two cells, so they form no closed block.
    SelectCells({{0, 0}, {0, 2}});
    GetMergeCellsState(doc, state);
    EXPECT_FALSE(state.CanMerge);
    EXPECT_EQ(state.Reason, kMergeReasonNotMergeable);

    SelectCells({{1, 1}});
    GetMergeCellsState(doc, state);
    EXPECT_FALSE(state.CanMerge);
    EXPECT_EQ(state.Reason, kMergeReasonSingleCell);

    // From the end of the row's last cell over the row-end mark, as an undo installs it.
    doc.Selection().SetRange(C(0, 2), cell, C(0, 3), 1);
    // The range was written straight into the document's selection, past DocSelection, so the
    // state is brought up to date before it is queried.
    selection->UpdateSelectionState();
    GetMergeCellsState(doc, state);
    EXPECT_FALSE(state.CanMerge);
    EXPECT_EQ(state.Reason, kMergeReasonOnlyRowEnds);

    SelectCells({{0, 1}, {1, 1}});
    GetMergeCellsState(doc, state);
    EXPECT_TRUE(state.CanMerge);
    EXPECT_EQ(state.FirstRow, 0);
    EXPECT_EQ(state.LastRow, 1);
}

// One end outside the table is enough to fail the first query. The second one asks whether a range
// crosses a row boundary without taking whole rows: from (1, 1) to (2, 1) it does, inside one cell
// or over a full row with its mark it does not.
TEST_F(TableQueriesTest, SelectionInTableQueries)
{
    TDoc &doc = ThreeByThree();
    selection->SetSelection(C(0, 0), 0, C(1, 1), 2, 0);
    EXPECT_TRUE(IsSelectionInOneTable(doc));
    selection->SetSelection(0, 1, C(1, 1), 2, 0);
    EXPECT_FALSE(IsSelectionInOneTable(doc));
    EXPECT_FALSE(RangeCutsTableRow(doc, Range(C(1, 1), 0, C(1, 1), 2)));
    EXPECT_TRUE(RangeCutsTableRow(doc, Range(C(1, 1), 0, C(2, 1), 2)));
    EXPECT_FALSE(RangeCutsTableRow(doc, Range(C(1, 0), 0, C(1, 3), 1)));
}

} // namespace
