// The operations that read the layout: rows given one height (ocMakeRowsEqualHeight) and a vertical
// merge that keeps a row's laid-out height; run with the real page layout.
#include "MeasuringFonts.h"
#include "TableOpsFixture.h"

#include "document/OperationRequests.h"
#include "editing/tables/TableSurgery.h"
#include "layout/TDocLineContext.h"
#include "layout/lines/LineLayoutEngine.h"
#include "support/QuietPageLayout.h"

namespace {

// Runs table operations with a real line layout engine and page layout, so row heights come from
// measured text.
class TableHeightsTest : public TableOpsTest
{
protected:
    static void SetUpTestSuite() { EnsureMeasuringFontManager(); }
    static void TearDownTestSuite() { ReleaseMeasuringFontManager(); }
    TableHeightsTest() : engine(MeasuringContext(), lineContext) { doc = NewDocumentWithWindow(); }
    // The document belongs to the base class and would otherwise outlive the layout objects below.
    // It is released here, while they still exist.
    ~TableHeightsTest() override { doc.reset(); }

    QuietPageLayout pageLayout;
    // The order of these members matters: the engine is built on lineContext, and installedEngine
    // refers to the engine. Destruction runs the other way, so the engine is uninstalled before it
    // goes.
    TDocLineContext lineContext;
    LineLayoutEngine engine;
    ScopedLineLayout installedEngine{engine};
};

TEST_F(TableHeightsTest, DistributeRowsSharesTheLaidOutHeight)
{
    struct Case
    {
        const char *name;
        std::vector<int32_t> heights;
        // The share is the mean of the laid-out heights, (300 + 600) / 2 = 450. Each row keeps its
        // own kind, so an exact row gets -450 and an "at least" row 450.
        std::vector<int32_t> expected;
    } cases[] = {
        {"at least 300 and 600", {300, 600}, {450, 450}},
        {"exactly 300 and 600", {-300, -600}, {-450, -450}},
        {"one exact row", {300, -600}, {450, -450}},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        const int32_t t = Table({{2000}, {2000}}, {{"a"}, {"b"}});
        Par("{23=2}");
        RowOf(t).Height = c.heights[0];
        // Each row here is one cell paragraph and a row end, so the second row starts at t + 2.
        RowOf(t + 2).Height = c.heights[1];
        Caret(0, 0);
        // The layout writes its own fields into the row records: the states compared are
        // laid out afresh.
        GetLayoutRebuild().RelayoutAll(*doc);
        const std::vector<std::string> before = State();
        Perform(*doc, TMakeRowsEqualHeightRequest{});
        EXPECT_EQ(RowOf(t).Height, c.expected[0]) << c.name;
        EXPECT_EQ(RowOf(t + 2).Height, c.expected[1]) << c.name;
        GetLayoutRebuild().RelayoutAll(*doc);
        const std::vector<std::string> after = State();
        // Undo and redo are each followed by a new layout, as were the states they are compared
        // with.
        Undo();
        GetLayoutRebuild().RelayoutAll(*doc);
        EXPECT_TRUE(State() == before) << c.name << ": undo " << Difference(State(), before);
        Redo();
        GetLayoutRebuild().RelayoutAll(*doc);
        EXPECT_TRUE(State() == after) << c.name << ": redo " << Difference(State(), after);
    }
}

TEST_F(TableHeightsTest, TextTallerThanTheShareRaisesTheCommonHeight)
{
    // The second cell holds five paragraphs, as ~ separates paragraphs in a cell.
    const int32_t t = Table({{2000}, {2000}}, {{"a"}, {"a~b~c~d~e"}});
    Par("{23=2}");
    RowOf(t).Height = 300;
    // Both rows are laid out at 300, so the plain share would be 300. The exact height also keeps
    // the second row at 300 although its text needs more than 700.
    RowOf(t + 2).Height = -300;
    const std::vector<TRowMeasure> rows = MeasureTableRows(*doc, t);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].LaidOutHeight, 300);
    EXPECT_GT(rows[1].ContentHeight, 700);
    Caret(0, 0);
    Perform(*doc, TMakeRowsEqualHeightRequest{});
    // The tallest content replaces the share for both rows, and the signs again keep each row's
    // kind.
    EXPECT_EQ(RowOf(t).Height, rows[1].ContentHeight);
    EXPECT_EQ(RowOf(t + 2).Height, -rows[1].ContentHeight);
}

// The row whose other cell is vertically merged keeps its height once the merged column's
// text has moved up.
TEST_F(TableHeightsTest, AVerticalMergeKeepsTheRowsLaidOutHeight)
{
    // The first cell takes three paragraphs, so x is t + 3, the first row end t + 4, the empty
    // cell t + 5 and y t + 6.
    const int32_t t = Table({{1440, 2880}, {1440, 2880}}, {{"a~b~c", "x"}, {"", "y"}});
    Par("{23=2}");
    // The first column is already merged down over both rows; the operation below merges the
    // second.
    RowOf(t).Cells[0].MergeStart = RowOf(t).Cells[0].Merged = 1;
    RowOf(t + 5).Cells[0].Merged = 1;
    GetLayoutRebuild().PaginateAll(*doc);
    // Read before the merge, as the merge changes the cell this height is taken from.
    const int32_t laidOut = LaidOutCellHeight(*doc, t + 3);
    ASSERT_GT(laidOut, 0);
    SelectCells({{t + 3, t + 3}, {t + 6, t + 6}});
    const std::vector<std::string> before = State();
    Perform(*doc, TMergeCellsRequest{});
    EXPECT_EQ(Grid(), "a~b~c|x~y|/~");
    // The row had no height of its own; the merge writes the laid-out one into it.
    EXPECT_EQ(RowOf(t).Height, laidOut);
    ExpectUndoRedoIdentical(before, "vertical merge");
}

} // namespace
