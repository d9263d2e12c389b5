// Drags of a table's cell borders and handles in a shown window: the keys at the release
// choose how a column border changes the rows, a bottom border sets the row's height, the
// move handle left-aligns the moved rows; each drag is one step that Undo takes back.
#include "TableWindowFixture.h"
#include "tests/support/RowEdges.h"

#include "document/tables/TableQueries.h"
#include "document/undo/TOperationHistory.h"
#include "document/undo/UndoRedo.h"
#include "editing/tables/TableOperations.h"
#include "editing/text/TextOperationHandlers.h"

class TableDragTest : public TableWindowTest
{
protected:
    TableDragTest()
    {
        RegisterTextOperations();
        RegisterTableOperations();
    }

    std::vector<int32_t> Edges(int32_t r) { return RowEdges(*doc->TableRow(RowHandle(r))); }

    // Press at from, move there in three steps and release, the keys held throughout.
    void Drag(TPoint from, TPoint to, Qt::KeyboardModifiers keys = {})
    {
        Send(QEvent::MouseButtonPress, from, keys);
        for (int step = 1; step <= 3; ++step)
            Move({from.x + (to.x - from.x) * step / 3, from.y + (to.y - from.y) * step / 3}, keys);
        Send(QEvent::MouseButtonRelease, to, keys);
    }

    // The client point on the right border of a cell, halfway down.
    TPoint RightBorder(int32_t r, int32_t c)
    {
        const TRect rect = CellRect(r, c);
        return Form().DocToClient({rect.right, (rect.top + rect.bottom) / 2});
    }
};

// The border between the first two columns dragged 360 twips right (at 100 % zoom and
// 96 dpi 24 pixels): alone, with Shift the cells right of it move along, with Ctrl both
// sides rescale within the row's width; too far, it stops 180 twips short of the next
// border.
TEST_F(TableDragTest, ColumnBorderDragsByTheKeysAtTheRelease)
{
    const struct
    {
        const char *what;
        Qt::KeyboardModifiers keys;
        int32_t twips;
        std::vector<int32_t> edges;
    } cases[] = {
        {"neighbours", {}, 360, {720, 2520, 3600, 5040}},
        {"Shift", Qt::ShiftModifier, 360, {720, 2520, 3960, 5400}},
        {"Ctrl", Qt::ControlModifier, 360, {720, 2520, 3780, 5040}},
        {"neighbours, too far", {}, 2160, {720, 3420, 3600, 5040}},
        {"leftwards", {}, -720, {720, 1440, 3600, 5040}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        MakeTable(2, 3);
        const std::vector<int32_t> before = Edges(0);
        const TPoint from = RightBorder(0, 0);
        // The border between two cells is the left one's right or the right one's left.
        ASSERT_NE(Hit(from).BorderKind, hbNone);
        Drag(from, {from.x + doc->TwipsToPixelsX(c.twips), from.y}, c.keys);
        EXPECT_EQ(Edges(0), c.edges);
        EXPECT_EQ(Edges(1), c.edges);
        // The table is laid out anew though the caret lies outside it.
        EXPECT_EQ(CellBox(1, 0).Width(), c.edges[1] - c.edges[0]);
        EXPECT_EQ(Form().StateFlags & dfsTableDrag, 0u);
        Undo(*doc, true);
        EXPECT_EQ(Edges(0), before);
        EXPECT_EQ(Edges(1), before);
    }
}

// With cells of the first row selected only that row follows its border.
TEST_F(TableDragTest, ColumnBorderOfASelectionInTheTableMovesOnlyItsRows)
{
    MakeTable(2, 3);
    SelectCells({0, 0}, {0, 1});
    const TPoint from = RightBorder(0, 0);
    Drag(from, {from.x + doc->TwipsToPixelsX(360), from.y});
    EXPECT_EQ(Edges(0), (std::vector<int32_t>{720, 2520, 3600, 5040}));
    EXPECT_EQ(Edges(1), (std::vector<int32_t>{720, 2160, 3600, 5040}));
}

// A press and release without a move changes nothing and records no step.
TEST_F(TableDragTest, BorderPressWithoutAMoveRunsNothing)
{
    MakeTable(2, 3);
    const TPoint from = RightBorder(0, 0);
    Drag(from, from);
    EXPECT_EQ(Edges(0), (std::vector<int32_t>{720, 2160, 3600, 5040}));
    EXPECT_EQ(doc->History().Count(), 0);
}

// An automatic row dragged down at its bottom border takes an at-least height.
TEST_F(TableDragTest, BottomBorderDraggedDownSetsTheRowHeight)
{
    MakeTable(2, 3);
    const TRect cell = CellRect(0, 1);
    const TPoint from = Form().DocToClient({(cell.left + cell.right) / 2, cell.bottom});
    ASSERT_EQ(Hit(from).BorderKind, hbBottom);
    const int32_t laidOut = CellBox(0, 1).Height();
    Drag(from, {from.x, from.y + doc->TwipsToPixelsY(720)});
    const int32_t height = doc->TableRow(RowHandle(0))->Height;
    EXPECT_GT(height, laidOut + 600);
    EXPECT_LT(height, laidOut + 840);
    EXPECT_EQ(doc->TableRow(RowHandle(1))->Height, 0);
    Undo(*doc, true);
    EXPECT_EQ(doc->TableRow(RowHandle(0))->Height, 0);
}

// The move handle shifts every row and leaves them left-aligned.
TEST_F(TableDragTest, MoveHandleShiftsTheRowsAndAlignsThemLeft)
{
    MakeTable(2, 3);
    ShowHandles();
    TTableBox &table = TableBox();
    const TRect handle = Shifted(table.MoveHandle, table);
    const TPoint from =
        Form().DocToClient({(handle.left + handle.right) / 2, (handle.top + handle.bottom) / 2});
    ASSERT_TRUE(Hit(from).OnTableMoveHandle);
    Drag(from, {from.x + doc->TwipsToPixelsX(720), from.y + 5});
    for (int32_t r = 0; r < 2; ++r) {
        EXPECT_EQ(Edges(r), (std::vector<int32_t>{1440, 2880, 4320, 5760}));
        EXPECT_EQ(doc->TableRow(RowHandle(r))->Alignment, 0);
    }
}
