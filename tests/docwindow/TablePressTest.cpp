// Presses of the left button on a table's selectors and insert markers.
#include "TableWindowFixture.h"

#include "document/selection/DocSelection.h"
#include "document/selection/SelectionQueries.h"
#include "document/tables/TableQueries.h"
#include "document/undo/UndoRedo.h"
#include "docwindow/mouse/ClickSelection.h"
#include "editing/tables/TableOperations.h"
#include "editing/text/TextOperationHandlers.h"

namespace {

enum Spot
{
    kCellSelector,
    kColumnSelector,
    kRowSelector,
};

} // namespace

class TablePressTest : public TableWindowTest
{
protected:
    // A press on an insert marker runs the table operations.
    TablePressTest()
    {
        RegisterTextOperations();
        RegisterTableOperations();
    }

    // Client point of a selector of the cell.
    TPoint SelectorPoint(Spot spot, CellAt cell)
    {
        const TRect r = CellRect(cell.row, cell.column);
        const int32_t middleY = (r.top + r.bottom) / 2;
        switch (spot) {
        case kCellSelector:
            return Form().DocToClient({r.left + 3, middleY});
        case kColumnSelector:
            return Form().DocToClient({(r.left + r.right) / 2, r.top + 2});
        default:
            return Form().DocToClient({r.left - 10, middleY});
        }
    }
    RangeList CellRange(int32_t r, int32_t c)
    {
        return {{CellPar(r, c), 0, CellPar(r, c), CellEnd(r, c)}};
    }
    void PutCaretBefore()
    {
        DocSelection(*doc).SetSelection(0, 0, 0, 0, 0);
        Form().PlaceCaret({0, 0});
        doc->Anchor = doc->Caret;
    }
};

// A plain press selects the unit and leaves a drag selection by that unit; a triple
// click on the cell selector takes the table, on the row or column selector the story.
TEST_F(TablePressTest, SelectorPressesSelectTheirUnit)
{
    MakeTable(3, 3);
    const int32_t after = AfterPar();
    const struct
    {
        const char *what;
        Spot spot;
        CellAt cell;
        bool triple;
        RangeList ranges;
        uint8_t unit;
    } cases[] = {
        {"cell", kCellSelector, {1, 1}, false, CellRange(1, 1), UnitCells},
        {"column",
         kColumnSelector,
         {0, 1},
         false,
         {CellRange(0, 1)[0], CellRange(1, 1)[0], CellRange(2, 1)[0]},
         UnitColumns},
        {"row", kRowSelector, {1, 0}, false, {{CellPar(1, 0), 0, RowEndPar(1), 1}}, UnitRows},
        {"table", kCellSelector, {2, 2}, true, {{CellPar(0, 0), 0, RowEndPar(2), 1}}, 0},
        {"story from a row selector",
         kRowSelector,
         {2, 0},
         true,
         {{0, 0, after, doc->ParagraphAt(after)->Length()}},
         0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PutCaretBefore();
        const TPoint point = SelectorPoint(c.spot, c.cell);
        if (c.triple) {
            DoubleClick(point);
            Send(QEvent::MouseButtonPress, point, {});
        } else {
            Send(QEvent::MouseButtonPress, point, {});
            EXPECT_EQ(Form().SelectionUnit, c.unit);
            EXPECT_TRUE(Form().StateFlags & dfsDragSelect);
            EXPECT_EQ(Form().SelectorCell, &CellBox(c.cell.row, c.cell.column));
        }
        EXPECT_EQ(Ranges(), c.ranges);
        EXPECT_EQ(doc->Anchor.Par, c.ranges.back()[0]) << "the active range's start";
        Send(QEvent::MouseButtonRelease, point, {});
        Form().LastDblClickTick = 0;
    }
}

// Ctrl+click adds an unselected unit as further ranges and takes a wholly selected one
// away; a column counts as selected only when all its cells are.
TEST_F(TablePressTest, CtrlPressOnASelectorAddsOrRemovesItsUnit)
{
    MakeTable(3, 3);
    const struct
    {
        const char *what;
        Spot spot;
        CellAt cell;
        bool ctrl;
        std::vector<CellAt> cells;
    } steps[] = {
        {"row 0", kRowSelector, {0, 0}, false, {{0, 0}, {0, 1}, {0, 2}}},
        {"row 2 added",
         kRowSelector,
         {2, 0},
         true,
         {{0, 0}, {0, 1}, {0, 2}, {2, 0}, {2, 1}, {2, 2}}},
        {"row 2 removed", kRowSelector, {2, 0}, true, {{0, 0}, {0, 1}, {0, 2}}},
        {"cell added", kCellSelector, {1, 1}, true, {{0, 0}, {0, 1}, {0, 2}, {1, 1}}},
        {"column, partly selected, added",
         kColumnSelector,
         {0, 1},
         true,
         {{0, 0}, {0, 1}, {0, 2}, {1, 1}, {2, 1}}},
        {"column, now whole, removed", kColumnSelector, {0, 1}, true, {{0, 0}, {0, 2}}},
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(s.what);
        Click(SelectorPoint(s.spot, s.cell), s.ctrl ? Qt::ControlModifier : Qt::NoModifier);
        EXPECT_EQ(SelectedCells(), s.cells);
    }
}

// The table's rows as strings of its cells: "x" for a cell with text, "_" for an empty one.
std::vector<std::string> TableShape(const TDoc &doc)
{
    std::vector<std::string> rows(1);
    for (int32_t p = 1; p < doc.ParagraphCount() && IsParInTable(doc, p); ++p) {
        if (IsRowEndPar(doc, p))
            rows.emplace_back();
        else
            rows.back() += doc.ParagraphAt(p)->Length() > 1 ? 'x' : '_';
    }
    rows.pop_back();
    return rows;
}

// A press on a marker keeps the marker with the table's first paragraph and the row to
// copy, and inserts the row or column there as one step that Undo takes back.
TEST_F(TablePressTest, PressOnAnInsertMarkerInsertsThere)
{
    using Shape = std::vector<std::string>;
    const struct
    {
        const char *what;
        CellAt cell;
        int32_t x, y; // from the cell's left and top, or (bottom) from its bottom
        bool fromBottom;
        uint8_t kind;
        int32_t copyRow; // -1 none
        Shape shape;
    } cases[] = {
        {"row marker", {1, 0}, -1, 1, false, tmkRow, 1, {"xxx", "___", "xxx", "xxx"}},
        {"first row's marker", {0, 0}, -1, 1, false, tmkRow, 0, {"___", "xxx", "xxx", "xxx"}},
        {"bottom marker", {2, 0}, 0, 2, true, tmkRow, 2, {"xxx", "xxx", "xxx", "___"}},
        {"column marker", {0, 1}, 3, -1, false, tmkColumn, -1, Shape(3, "x_xx")},
        {"left edge", {0, 0}, 2, -1, false, tmkColumn, -1, Shape(3, "_xxx")},
        {"right edge", {0, 2}, kCellWidth / 15 + 2, -1, false, tmkColumn, -1, Shape(3, "xxx_")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        MakeTable(3, 3);
        PutCaretBefore();
        ShowHandles();
        const TRect r = CellRect(c.cell.row, c.cell.column);
        const TPoint point =
            Form().DocToClient({r.left + c.x, (c.fromBottom ? r.bottom : r.top) + c.y});
        Send(QEvent::MouseButtonPress, point, {});
        Send(QEvent::MouseButtonRelease, point, {});
        const TTableInsertMarker &marker = doc->TableMarker;
        EXPECT_EQ(marker.Kind, c.kind);
        EXPECT_EQ(marker.Anchor, CellPar(0, 0));
        EXPECT_EQ(marker.RowToCopy, c.copyRow >= 0 ? RowHandle(c.copyRow) : kNoHandle);
        EXPECT_EQ(TableShape(*doc), c.shape);
        Undo(*doc, true);
        EXPECT_EQ(TableShape(*doc), Shape(3, "xxx"));
    }
}

// A double click on a cell's selector selects the cell's row and goes on by rows; on a
// column's or a row's selector it selects the whole table.
TEST_F(TablePressTest, ADoubleClickOnASelectorSelectsTheRowOrTheTable)
{
    MakeTable(3, 3);
    const RangeList table = {{CellPar(0, 0), 0, RowEndPar(2), 1}};
    const struct
    {
        const char *what;
        Spot spot;
        CellAt cell;
        RangeList ranges;
    } cases[] = {
        {"the cell's row", kCellSelector, {1, 1}, {{CellPar(1, 0), 0, RowEndPar(1), 1}}},
        {"from a column", kColumnSelector, {0, 1}, table},
        {"from a row", kRowSelector, {2, 0}, table},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PutCaretBefore();
        DoubleClick(SelectorPoint(c.spot, c.cell));
        EXPECT_EQ(Ranges(), c.ranges);
    }
}
