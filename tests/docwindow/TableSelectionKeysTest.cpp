// Caret keys in tables: Shift with the arrows on blocks of whole cells, selections that
// run into a table from outside, merged-away cells passed with Left and Right, and Up
// and Down from a row's end mark.
#include "TableWindowFixture.h"

#include "document/selection/DocSelection.h"

namespace {

struct Pos
{
    int32_t par;
    int32_t offset;
    friend bool operator==(const Pos &, const Pos &) = default;
};

std::ostream &operator<<(std::ostream &out, const Pos &pos)
{
    return out << "(" << pos.par << ", " << pos.offset << ")";
}

} // namespace

class TableSelectionKeysTest : public TableWindowTest
{
protected:
    Pos Caret() const { return {doc->Caret.Par, doc->Caret.Offset}; }
    void PutCaret(int32_t par, int32_t offset)
    {
        DocSelection(*doc).SetSelection(par, offset, par, offset, 0);
        Form().PlaceCaret({par, offset});
        doc->Anchor = doc->Caret;
    }
    // A selection from anchor to caret, as Shift with the keys would leave it.
    void Select(Pos anchor, Pos caret)
    {
        const bool forwards = anchor.par < caret.par;
        const Pos &start = forwards ? anchor : caret;
        const Pos &end = forwards ? caret : anchor;
        DocSelection(*doc).SetSelection(start.par, start.offset, end.par, end.offset, 0);
        doc->Anchor = {anchor.par, anchor.offset};
        Form().PlaceCaret({caret.par, caret.offset});
    }
};

// The block runs from the anchor's cell; the keys move its far row or column, and past
// the first or last row the selection leaves the table.
TEST_F(TableSelectionKeysTest, ShiftArrowsGrowAndShrinkCellBlocks)
{
    MakeTable(3, 3);
    const struct
    {
        const char *what;
        CellAt anchor, caret;
        std::vector<int> keys;
        std::vector<CellAt> cells;
    } cases[] = {
        {"down a row", {0, 0}, {0, 0}, {Qt::Key_Down}, {{0, 0}, {1, 0}}},
        {"two columns down", {0, 0}, {0, 1}, {Qt::Key_Down}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {"down twice and back up",
         {0, 0},
         {0, 0},
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up},
         {{0, 0}, {1, 0}}},
        {"up from the last row", {2, 1}, {2, 1}, {Qt::Key_Up}, {{1, 1}, {2, 1}}},
        {"right on two rows", {0, 0}, {1, 0}, {Qt::Key_Right}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {"left shrinks the far column",
         {0, 0},
         {1, 2},
         {Qt::Key_Left},
         {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
        {"left past the anchor's column",
         {1, 1},
         {1, 2},
         {Qt::Key_Down, Qt::Key_Left, Qt::Key_Left},
         {{1, 0}, {1, 1}, {2, 0}, {2, 1}}},
        {"up above the anchor's row", {1, 1}, {1, 1}, {Qt::Key_Up}, {{0, 1}, {1, 1}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SelectCells(c.anchor, c.caret);
        for (int key : c.keys)
            Press(key, Qt::ShiftModifier);
        EXPECT_EQ(SelectedCells(), c.cells);
        EXPECT_EQ(doc->Anchor.Par, CellPar(c.anchor.row, c.anchor.column)) << "the anchor stays";
    }
    SelectCells({2, 0}, {2, 0});
    Press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(doc->Caret.Par, AfterPar()) << "below the last row";
    EXPECT_GE(doc->Caret.Offset, 1) << "the selection reaches past the table";
    EXPECT_EQ(Ranges().front()[0], CellPar(2, 0));
    SelectCells({0, 1}, {0, 1});
    Press(Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(doc->Caret.Par, 0) << "above the first row";
}

// A selection that runs into the table from outside shrinks and grows by whole rows.
TEST_F(TableSelectionKeysTest, ASelectionFromOutsideGivesBackWholeRows)
{
    MakeTable(3, 2);
    const int32_t after = AfterPar();
    const struct
    {
        const char *what;
        Pos anchor, caret;
        int key;
        int32_t caretPar;
    } cases[] = {
        {"up from below", {0, 2}, {CellPar(1, 1), 1}, Qt::Key_Up, RowEndPar(0)},
        {"left from below", {0, 2}, {CellPar(1, 1), 1}, Qt::Key_Left, RowEndPar(0)},
        {"down from above", {after, 2}, {CellPar(1, 0), 1}, Qt::Key_Down, CellPar(2, 0)},
        {"right from above", {after, 2}, {CellPar(1, 0), 1}, Qt::Key_Right, CellPar(2, 0)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Select(c.anchor, c.caret);
        Press(c.key, Qt::ShiftModifier);
        EXPECT_EQ(doc->Caret.Par, c.caretPar);
        EXPECT_EQ(doc->Anchor.Par, c.anchor.par);
    }
}

// Left from a cell beside a merged-away cell lands in the cell covering it, and Right
// from there returns to where it came from; without that memory Right goes on in text
// order.
TEST_F(TableSelectionKeysTest, LeftAndRightPassAMergedAwayCellAndComeBack)
{
    MakeTable(2, 2, {{1, 0}});
    const int32_t coverEnd = CellEnd(0, 0) - 1; // before the cell mark
    PutCaret(CellPar(1, 1), 0);
    Press(Qt::Key_Left);
    EXPECT_EQ(Caret(), (Pos{CellPar(0, 0), coverEnd}));
    Press(Qt::Key_Right);
    EXPECT_EQ(Caret(), (Pos{CellPar(1, 1), 0}));
    PutCaret(CellPar(0, 0), coverEnd);
    Press(Qt::Key_Right);
    EXPECT_EQ(Caret(), (Pos{CellPar(0, 1), 0})) << "nothing remembered";
    PutCaret(CellPar(1, 1), 0);
    Press(Qt::Key_Left);
    PutCaret(CellPar(0, 1), 0); // the caret leaves the covering cell
    EXPECT_EQ(doc->CellNavigation.OriginPar, -1);
}

// From a row's end mark Up and Down go to the row ends of the same table; from a cell
// they pass over row ends.
TEST_F(TableSelectionKeysTest, UpAndDownFromARowEndKeepToTheTable)
{
    MakeTable(3, 2);
    const struct
    {
        const char *what;
        Pos from;
        int key;
        int32_t to;
    } cases[] = {
        {"down from a row end", {RowEndPar(0), 0}, Qt::Key_Down, RowEndPar(1)},
        {"up from a row end", {RowEndPar(2), 0}, Qt::Key_Up, RowEndPar(1)},
        {"down from the last row end", {RowEndPar(2), 0}, Qt::Key_Down, AfterPar()},
        {"down from a cell", {CellPar(0, 1), 1}, Qt::Key_Down, CellPar(1, 1)},
        {"up from a cell", {CellPar(2, 1), 1}, Qt::Key_Up, CellPar(1, 1)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PutCaret(c.from.par, c.from.offset);
        Press(c.key);
        EXPECT_EQ(doc->Caret.Par, c.to);
    }
}
