/*
 * Checks how ranges are brought into a regular form and how a selection is set from two positions.
 * A range has an equivalent place on either side of a paragraph boundary, so ends are moved to one
 * agreed side before ranges are compared or joined. Tables add their own rules: cells are taken
 * whole, a row counts as complete only with its row end paragraph, and a selection across cells
 * becomes one range for each row. The functions change the range or fragment they are given, so
 * each case works on a fresh one.
 */
#include "SelectionTestFixture.h"

#include "document/selection/SelectionRanges.h"

namespace {

class SelectionRangesTest : public SelectionTestFixture
{
protected:
    // 0 "ab", 1 "cd", table at 2 (one row of two cells, row end at 4), 5 "ef".
    TDoc &Mixed()
    {
        TDoc &doc = NewDoc();
        Text(doc, "ab");
        Text(doc, "cd");
        Table(doc, {{1440, 2880}});
        Text(doc, "ef");
        return doc;
    }
};

struct EndsCase
{
    const char *name;
    TTextRange in;
    // With 1, an end at the start of a table paragraph stays there; with 0 it moves back to the
    // end of the paragraph before.
    int flag;
    TTextRange out;
};

TEST_F(SelectionRangesTest, NormalizeRangeEndsMovesEndsOffParagraphBoundaries)
{
    // Offset 3 of a paragraph such as "ab" lies behind its mark and is the same place as offset 0
    // of the next. A start there moves forward, an end at offset 0 moves back, and an empty range
    // moves forward with both ends. The end of a cell is an exception: a start there stays.
    TDoc &doc = Mixed();
    const EndsCase cases[] = {
        {"swapped ends", Range(1, 1, 0, 1), 0, Range(0, 1, 1, 1)},
        {"offset clamped", Range(0, 1, 1, 99), 0, Range(0, 1, 1, 3)},
        {"start at a paragraph end", Range(0, 3, 1, 2), 0, Range(1, 0, 1, 2)},
        {"end at offset 0", Range(0, 1, 1, 0), 0, Range(0, 1, 0, 3)},
        {"end at a table paragraph, flag 1", Range(1, 1, 2, 0), 1, Range(1, 1, 2, 0)},
        {"end at a table paragraph, flag 0", Range(1, 1, 2, 0), 0, Range(1, 1, 1, 3)},
        {"start at a cell's end stays", Range(2, 5, 3, 2), 0, Range(2, 5, 3, 2)},
        {"empty at a paragraph end", Range(1, 3, 1, 3), 0, Range(2, 0, 2, 0)},
    };
    for (const EndsCase &c : cases) {
        TTextRange r = c.in;
        NormalizeRangeEnds(doc, r.Start, r.End, c.flag);
        EXPECT_EQ(r, c.out) << c.name;
    }
}

struct JoinCase
{
    const char *name;
    std::vector<TTextRange> in;
    std::vector<TTextRange> out;
};

TEST_F(SelectionRangesTest, NormalizeRangesJoinsNeighboursByTheTableRules)
{
    TDoc &doc = NewDoc();
    Text(doc, "ab");                                      // 0
    Text(doc, "cd");                                      // 1
    int32_t t = Table(doc, {{1440, 2880}, {1440, 2880}}); // 2..7
    Text(doc, "ef");                                      // 8
    // A row is its cells followed by one row end paragraph, so these are 2, 3, 4, 5 and 7; the
    // second cell of the second row, 6, is not needed.
    const int32_t c00 = t, c01 = t + 1, end0 = t + 2, c10 = t + 3, end1 = t + 5;
    // Used for every cell, which holds because the cells of this table are equally long.
    const int32_t cell = Len(doc, c00);
    // Text joins a table only when the row is complete including its row end; with just a cell
    // selected, the two ranges stay apart. Cells next to each other in a row join, and a partly
    // selected cell is widened first. The last case gives its ranges in reverse order, so sorting
    // comes before joining.
    const JoinCase cases[] = {
        {"plain paragraphs", {Range(0, 0, 0, 3), Range(1, 0, 1, 2)}, {Range(0, 0, 1, 2)}},
        {"cells of one row",
         {Range(c00, 0, c00, cell), Range(c01, 0, c01, cell)},
         {Range(c00, 0, c01, cell)}},
        {"part of a cell becomes the whole cell",
         {Range(c00, 2, c00, cell), Range(c01, 0, c01, cell)},
         {Range(c00, 0, c01, cell)}},
        {"text and a part of a row",
         {Range(1, 0, 1, 3), Range(c00, 0, c00, cell)},
         {Range(1, 0, 1, 3), Range(c00, 0, c00, cell)}},
        {"text and a whole row",
         {Range(1, 0, 1, 3), Range(c00, 0, end0, 1)},
         {Range(1, 0, end0, 1)}},
        {"two whole rows",
         {Range(c00, 0, end0, 1), Range(c10, 0, end1, 1)},
         {Range(c00, 0, end1, 1)}},
        {"overlapping ranges", {Range(0, 1, 0, 2), Range(0, 0, 0, 1)}, {Range(0, 0, 0, 2)}},
    };
    for (const JoinCase &c : cases) {
        auto fragment = Fragment(c.in);
        NormalizeRanges(doc, *fragment);
        EXPECT_EQ(Ranges(*fragment), c.out) << c.name;
        ReleaseFragment(std::move(fragment));
    }
}

TEST_F(SelectionRangesTest, SelectionAcrossCellsBecomesTheBlockOfCells)
{
    TDoc &doc = NewDoc();
    Text(doc, "intro");
    // Each row takes four paragraphs, three cells and a row end. Column 3 in the CellPar calls
    // below is therefore the row end.
    int32_t t = Table(doc, {{1440, 2880, 4320}, {1440, 2880, 4320}, {1440, 2880, 4320}});
    Text(doc, "after");
    const int32_t cell = Len(doc, t);
    DocSelection selection(doc);

    // From inside the first cell to inside the one diagonally below it. Offsets 1 and 2 are
    // widened to whole cells, and each row gets its own range over columns 0 and 1.
    selection.SetSelection(CellPar(t, 3, 0, 0), 1, CellPar(t, 3, 1, 1), 2, 0);
    EXPECT_EQ(Ranges(doc.Selection()),
              (std::vector<TTextRange>{Range(CellPar(t, 3, 0, 0), 0, CellPar(t, 3, 0, 1), cell),
                                       Range(CellPar(t, 3, 1, 0), 0, CellPar(t, 3, 1, 1), cell)}));

    // Right to left: the block spans both cells' columns all the same.
    selection.SetSelection(CellPar(t, 3, 2, 0), 1, CellPar(t, 3, 1, 2), 2, 0);
    // Rows come out from top to bottom, although the selection was made upwards. All three columns
    // are covered, but the row ends are not, so the rows do not merge into one range.
    EXPECT_EQ(Ranges(doc.Selection()),
              (std::vector<TTextRange>{Range(CellPar(t, 3, 1, 0), 0, CellPar(t, 3, 1, 2), cell),
                                       Range(CellPar(t, 3, 2, 0), 0, CellPar(t, 3, 2, 2), cell)}));

    // From text into the table: whole rows.
    selection.SetSelection(0, 1, CellPar(t, 3, 1, 1), 2, 0);
    // Only the end is extended, to the row end of the row it lies in; the start keeps its offset
    // in the text.
    EXPECT_EQ(Ranges(doc.Selection()),
              (std::vector<TTextRange>{Range(0, 1, CellPar(t, 3, 1, 3), 1)}));

    // One whole cell, and the whole table, stay as set.
    selection.SetSelection(CellPar(t, 3, 1, 1), 0, CellPar(t, 3, 1, 1), cell, 0);
    EXPECT_EQ(Ranges(doc.Selection()),
              (std::vector<TTextRange>{Range(CellPar(t, 3, 1, 1), 0, CellPar(t, 3, 1, 1), cell)}));
    // Offset 1 is the end of the last row end paragraph, which is one unit long.
    selection.SetSelection(t, 0, CellPar(t, 3, 2, 3), 1, 0);
    EXPECT_EQ(Ranges(doc.Selection()),
              (std::vector<TTextRange>{Range(t, 0, CellPar(t, 3, 2, 3), 1)}));
}

TEST_F(SelectionRangesTest, SetSelectionSwapsClampsAndEmptiesToZero)
{
    TDoc &doc = NewDoc();
    Text(doc, "abc");
    Text(doc, "def");
    DocSelection selection(doc);
    // Offset 99 is clamped to 4, the three letters and the mark, and the ends are then swapped to
    // put the range in order.
    selection.SetSelection(1, 99, 0, 1, 0);
    EXPECT_EQ(Ranges(doc.Selection()), (std::vector<TTextRange>{Range(0, 1, 1, 4)}));
    EXPECT_TRUE(PosEqual(doc.Anchor, {1, 4})) << "the start as given, clamped";
    // Two equal positions select nothing.
    selection.SetSelection(1, 2, 1, 2, 0);
    EXPECT_TRUE(IsFragmentEmpty(&doc.Selection()));
}

TEST_F(SelectionRangesTest, InvertRangesSelectsTheGaps)
{
    TDoc &doc = NewDoc();
    Text(doc, "abc");
    Text(doc, "def");
    Text(doc, "ghi");
    // The bounds within which gaps are looked for, from the first character to behind the last
    // mark.
    const TTextRange story = Range(0, 0, 2, 4);
    struct Case
    {
        const char *name;
        std::vector<TTextRange> in;
        std::vector<TTextRange> out;
    } cases[] = {
        {"nothing selected", {Range(0, 0, 0, 0)}, {story}},
        {"everything selected: one empty range", {story}, {Range(0, 0, 0, 0)}},
        {"a middle stretch", {Range(0, 1, 1, 2)}, {Range(0, 0, 0, 1), Range(1, 2, 2, 4)}},
        {"whole middle paragraph", {Range(1, 0, 1, 4)}, {Range(0, 0, 0, 4), Range(2, 0, 2, 4)}},
    };
    for (const Case &c : cases) {
        auto fragment = Fragment(c.in);
        InvertRanges(doc, *fragment, story);
        EXPECT_EQ(Ranges(*fragment), c.out) << c.name;
        ReleaseFragment(std::move(fragment));
    }
}

TEST_F(SelectionRangesTest, SplitRangesAtCellsCutsEveryCell)
{
    TDoc &doc = NewDoc();
    Text(doc, "ab");
    int32_t t = Table(doc, {{1440, 2880}});
    Text(doc, "ef");
    const int32_t cell = Len(doc, t);
    // Starts inside the text before the table and ends inside the text after it, so the table is
    // crossed completely.
    auto fragment = Fragment({Range(0, 1, t + 3, 2)});
    SplitRangesAtCells(doc, *fragment);
    // The table begins at paragraph 1. The two cells and the row end each get a range of their
    // own, and the text on either side keeps the outer ends as given.
    EXPECT_EQ(Ranges(*fragment),
              (std::vector<TTextRange>{Range(0, 1, 0, 3), Range(t, 0, t, cell),
                                       Range(t + 1, 0, t + 1, cell), Range(t + 2, 0, t + 2, 1),
                                       Range(t + 3, 0, t + 3, 2)}));
    ReleaseFragment(std::move(fragment));
}

TEST_F(SelectionRangesTest, AnchorSnapsToTheNearerEnd)
{
    TDoc &doc = NewDoc();
    Text(doc, "abcdefgh");
    Text(doc, "x");
    DocSelection selection(doc);
    // The selection runs from 1 to 7. Anchor 6 is five from the start and one from the end, so it
    // goes to 7; anchor 4 is three from both.
    struct Case
    {
        TTextPos anchor;
        TTextPos expected;
    } cases[] = {
        {{0, 6}, {0, 7}}, // nearer the end
        {{0, 4}, {0, 1}}, // a tie goes to the start
        {{0, 7}, {0, 7}}, // at an end it stays
        {{1, 0}, {0, 1}}, // outside: the first range's start
    };
    for (const Case &c : cases) {
        selection.SetSelection(0, 1, 0, 7, 0);
        // Placed after SetSelection, which sets the anchor itself.
        doc.Anchor = c.anchor;
        selection.SnapAnchorToSelection();
        EXPECT_TRUE(PosEqual(doc.Anchor, c.expected)) << c.anchor.Offset;
    }
}

} // namespace
