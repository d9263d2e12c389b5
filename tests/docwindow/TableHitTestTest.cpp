// TDocForm::HitTest on a laid-out 3 x 3 table: the cell, column and row selectors, the
// cell borders, the table's handles and its insert markers.
#include "TableWindowFixture.h"

namespace {

// The vertical names share the values of the horizontal ones, so Along serves both axes.
enum Ref
{
    kLeft,
    kMiddle,
    kRight,
    kTop = kLeft,
    kBottom = kRight,
};

int32_t Along(int32_t low, int32_t high, Ref ref)
{
    return ref == kLeft ? low : ref == kRight ? high : (low + high) / 2;
}

// What a hit should report. The defaults mean "nothing found", so a case names just the fields
// that differ, and the checks also catch anything reported in excess.
struct Expect
{
    bool cellSelector = false;
    bool columnSelector = false;
    bool rowSelector = false;
    uint8_t border = hbNone;
    // Read only when border is set; otherwise the hit must carry no border cell.
    CellAt borderCell{-1, -1};
    // The edge's position minus the point's: a point 2 pixels left of a left edge gives left -
    // (left - 2) = 2, one a pixel right of it gives -1.
    int32_t grabDX = 0, grabDY = 0;
    uint8_t marker = tmkNone;
    int32_t markerBefore = -1; // row the marker inserts before; -1 none
};

// The point is a reference position on the cell's rectangle plus a pixel offset, separately for x
// and y, so the cases hold wherever the layout puts the table.
struct HitCase
{
    const char *what;
    CellAt cell;
    Ref x;
    int32_t dx;
    Ref y;
    int32_t dy;
    Expect expect;
};

} // namespace

// Points given against a cell's edges; the table's handles show as when the mouse has
// come near it.
TEST_F(TableWindowTest, SelectorsBordersAndMarkersAreFoundAroundTheCells)
{
    MakeTable(3, 3);
    ShowHandles();
    // Neighbouring cases pin the limits and the precedence. The cell selector answers at 5 pixels
    // but not at 6. One pixel left of a row, the row marker wins over the left edge at 1 pixel
    // below the row's top, and the edge wins at 4. At the table's bottom the edge and the marker
    // are reported together at 1 pixel, the marker alone at 2.
    const HitCase cases[] = {
        {"text of a cell", {1, 1}, kMiddle, 0, kMiddle, 0, {}},
        {"cell selector", {1, 1}, kLeft, 3, kMiddle, 0, {.cellSelector = true}},
        {"cell selector's last column", {1, 1}, kLeft, 5, kMiddle, 0, {.cellSelector = true}},
        {"right of the cell selector", {1, 1}, kLeft, 6, kMiddle, 0, {}},
        {"column selector", {0, 1}, kMiddle, 0, kTop, 2, {.columnSelector = true}},
        {"no column selector below the first row", {1, 1}, kMiddle, 0, kTop, 2, {}},
        {"row selector", {1, 0}, kLeft, -10, kMiddle, 0, {.rowSelector = true}},
        {"row selector needs more than 5 pixels", {1, 0}, kLeft, -5, kMiddle, 0, {}},
        {"left edge",
         {1, 1},
         kLeft,
         1,
         kMiddle,
         0,
         {.border = hbLeft, .borderCell = {1, 1}, .grabDX = -1}},
        {"left edge, outside",
         {1, 1},
         kLeft,
         -2,
         kMiddle,
         0,
         {.border = hbLeft, .borderCell = {1, 1}, .grabDX = 2}},
        {"right edge of the last cell",
         {1, 2},
         kRight,
         1,
         kMiddle,
         0,
         {.border = hbRight, .borderCell = {1, 2}, .grabDX = -1}},
        {"bottom edge",
         {1, 1},
         kMiddle,
         0,
         kBottom,
         -1,
         {.border = hbBottom, .borderCell = {1, 1}, .grabDY = 1}},
        {"row marker", {1, 0}, kLeft, -1, kTop, 1, {.marker = tmkRow, .markerBefore = 1}},
        {"row marker of the first row",
         {0, 0},
         kLeft,
         -2,
         kTop,
         1,
         {.marker = tmkRow, .markerBefore = 0}},
        {"row marker needs the row's top",
         {1, 0},
         kLeft,
         -1,
         kTop,
         4,
         {.border = hbLeft, .borderCell = {1, 0}, .grabDX = 1}},
        {"bottom marker", {2, 0}, kLeft, 0, kBottom, 2, {.marker = tmkRow}},
        {"bottom edge over the bottom marker",
         {2, 0},
         kLeft,
         0,
         kBottom,
         1,
         {.border = hbBottom, .borderCell = {2, 0}, .grabDY = -1, .marker = tmkRow}},
        {"column marker", {0, 1}, kLeft, 3, kTop, -1, {.marker = tmkColumn}},
    };
    for (const HitCase &c : cases) {
        SCOPED_TRACE(c.what);
        const TRect r = CellRect(c.cell.row, c.cell.column);
        const THitTestInfo info =
            HitView({Along(r.left, r.right, c.x) + c.dx, Along(r.top, r.bottom, c.y) + c.dy});
        const Expect &e = c.expect;
        EXPECT_EQ(info.OnCellSelector, e.cellSelector);
        EXPECT_EQ(info.OnColumnSelector, e.columnSelector);
        EXPECT_EQ(info.OnRowSelector, e.rowSelector);
        // The cell is compared for the selector cases alone; the others leave it open.
        if (e.cellSelector || e.columnSelector || e.rowSelector)
            EXPECT_EQ(info.Cell, &CellBox(c.cell.row, c.cell.column));
        EXPECT_EQ(info.BorderKind, e.border);
        // Compares addresses, so the hit must point at the very box in the layout, not at an equal
        // one.
        EXPECT_EQ(info.BorderCell,
                  e.border ? &CellBox(e.borderCell.row, e.borderCell.column) : nullptr);
        EXPECT_EQ(info.GrabDX, e.grabDX);
        EXPECT_EQ(info.GrabDY, e.grabDY);
        EXPECT_EQ(info.InsertMarker.Kind, e.marker);
        // The bottom marker and the column marker have no row to insert before, so both give
        // kNoHandle.
        EXPECT_EQ(info.InsertMarker.RowBefore,
                  e.markerBefore >= 0 ? RowHandle(e.markerBefore) : kNoHandle);
        // Holds for points outside the cells too, such as the row selector 10 pixels left of the
        // table.
        EXPECT_EQ(info.Table, &TableBox());
        EXPECT_FALSE(info.OnTableMoveHandle || info.OnTableSizeHandle);
    }
}

// The markers carry what the insertion needs: the square shown, the bottom marker's row
// width and the column boundary in twips.
TEST_F(TableWindowTest, MarkersCarryTheirSquareRowWidthAndBoundary)
{
    MakeTable(2, 3);
    ShowHandles();
    const TRect first = CellRect(1, 0);
    const TRect last = CellRect(1, 2);
    const THitTestInfo bottom = HitView({first.left - 1, first.bottom});
    EXPECT_EQ(bottom.InsertMarker.Kind, tmkRow);
    EXPECT_EQ(bottom.InsertMarker.BottomWidth, last.right - first.left + 2);
    // A square of 20 pixels that ends at the table's left edge and is centred on its bottom edge.
    EXPECT_EQ(bottom.InsertMarker.Rect,
              (TRect{first.left - 20, first.bottom - 10, first.left, first.bottom + 10}));
    const TRect top = CellRect(0, 2);
    // The third column's left edge lies two cell widths from the row's left, its right edge three,
    // so the marker is tried at an inner boundary and at the table's end.
    for (const auto &[x, boundary] : {std::pair{top.left, kRowLeft + 2 * kCellWidth},
                                      std::pair{top.right, kRowLeft + 3 * kCellWidth}}) {
        const THitTestInfo column = HitView({x + 2, top.top + 2});
        EXPECT_EQ(column.InsertMarker.Kind, tmkColumn);
        EXPECT_EQ(column.InsertMarker.X, boundary);
        EXPECT_EQ(column.InsertMarker.Rect, (TRect{x - 10, top.top - 20, x + 10, top.top}));
    }
    // The marker the document shows answers anywhere in its square.
    doc->TableMarker = bottom.InsertMarker;
    // 15 pixels left and 8 below the corner is still inside the square, which reaches 20 left and
    // 10 down.
    const THitTestInfo shown = HitView({first.left - 15, first.bottom + 8});
    EXPECT_EQ(shown.InsertMarker, bottom.InsertMarker);
}

// The move handle counts in print layout only; a point out of the handles' reach finds
// no table.
TEST_F(TableWindowTest, HandlesAndTheTablesReach)
{
    MakeTable(2, 2);
    const TTableBox &table = TableBox();
    const TRect extent = Shifted(table.PixelExtent, table);
    auto middle = [](const TRect &r) {
        return TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    const TPoint inMove = middle(Shifted(table.MoveHandle, table));
    const TPoint inSize = middle(Shifted(table.ResizeHandle, table));
    // An empty handle would make the middle points below meaningless.
    ASSERT_FALSE(table.MoveHandle.IsEmpty());
    ASSERT_FALSE(table.ResizeHandle.IsEmpty());
    // Must run before ShowHandles: the same point finds the move handle afterwards.
    EXPECT_EQ(HitView(inMove).Table, nullptr) << "handles not shown";
    ShowHandles();
    const THitTestInfo onMove = HitView(inMove);
    EXPECT_TRUE(onMove.OnTableMoveHandle);
    // The move handle gives the table's top left corner minus the point; the size handle below has
    // the opposite sign, the point minus the bottom right corner.
    EXPECT_EQ(onMove.GrabDX, extent.left - inMove.x);
    EXPECT_EQ(onMove.GrabDY, extent.top - inMove.y);
    const THitTestInfo onSize = HitView(inSize);
    EXPECT_TRUE(onSize.OnTableSizeHandle);
    EXPECT_EQ(onSize.GrabDX, inSize.x - extent.right);
    EXPECT_EQ(onSize.GrabDY, inSize.y - extent.bottom);
    // With the handles shown the table still answers 29 pixels right of its edge and no longer at
    // 31.
    EXPECT_EQ(HitView({extent.right + 29, extent.top + 5}).Table, &table);
    EXPECT_EQ(HitView({extent.right + 31, extent.top + 5}).Table, nullptr);
    doc->SetViewMode(vmDraft);
    // The view mode changes the layout, so the table is paginated again, its handles are shown
    // again and its box is fetched anew instead of using the earlier reference.
    Paginate(*doc, 0, kAllPages);
    ShowHandles();
    const TTableBox &draft = TableBox();
    const THitTestInfo inDraft = HitView(middle(Shifted(draft.MoveHandle, draft)));
    EXPECT_EQ(inDraft.Table, &draft);
    EXPECT_FALSE(inDraft.OnTableMoveHandle) << "print layout only";
}

// Without a button held the table under the mouse shows its handles and the marker
// under the mouse becomes the one the document shows; away from the table both go.
TEST_F(TableWindowTest, TheMouseOverATableShowsItsHandlesAndMarker)
{
    MakeTable(2, 2);
    // Sends a move with no button held and returns the hovered table's index with a copy of the
    // document's marker, so a later hover leaves earlier results as they were.
    auto hover = [this](TPoint view) {
        const TPoint client = Form().DocToClient(view);
        const QPointF at(client.x, client.y);
        QMouseEvent event(QEvent::MouseMove, at, Form().mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                          {});
        QApplication::sendEvent(&Form(), &event);
        return std::pair{LayoutStateOf(*doc).HoverTable, doc->TableMarker};
    };
    const TRect cell = CellRect(1, 0);
    const int32_t middle = (cell.top + cell.bottom) / 2;
    // 20 pixels in and halfway down is clear of the cell's selector, borders and markers.
    const auto [inCell, noMarker] = hover({cell.left + 20, middle});
    EXPECT_EQ(inCell, TableBox().Index);
    EXPECT_EQ(noMarker.Kind, tmkNone);
    const auto [atRow, marker] = hover({cell.left - 1, cell.top + 1});
    EXPECT_EQ(atRow, TableBox().Index);
    EXPECT_EQ(marker.Kind, tmkRow);
    EXPECT_EQ(marker.RowBefore, RowHandle(1));
    const TRect extent = Shifted(TableBox().PixelExtent, TableBox());
    // 100 pixels is well past the table's reach, so the index falls back to -1 and the marker is
    // cleared.
    const auto [away, gone] = hover({extent.right + 100, middle});
    EXPECT_EQ(away, -1);
    EXPECT_EQ(gone.Kind, tmkNone);
}
