// The borders page of Table Properties on hand-made rows: neighbours through vertical
// merges, the regions gathered from the stronger shared line, lines applied under the
// neighbour rule, the border clipboard, and the preview's hit rectangles.
#include "dialogs/tables/TableBorderEditor.h"

#include <gtest/gtest.h>

namespace {

// Widths are in twips, so 10 is half a point and 30 a point and a half. The two must differ,
// because several tests tell from the width alone which of two lines was kept.
constexpr int32_t kThin = 10, kThick = 30;
const TBorderLine kThinLine = SingleBorderLine(kThin, 0);
const TBorderLine kThickLine = SingleBorderLine(kThick, 0);

// Takes right edges, not widths: {1000, 3000} makes a second cell 2000 twips wide. Every side is
// set to no line explicitly, so a line found later was put there by the test or by the editor.
TTableRow Row(std::vector<int32_t> rights)
{
    TTableRow row;
    InitTableRow(row);
    row.CellCount = int32_t(rights.size());
    for (size_t k = 0; k < rights.size(); ++k) {
        InitCellRecord(row.Cells[k]);
        row.Cells[k].RightEdge = rights[k];
        for (TBorderLine &line : row.Cells[k].Borders)
            line = NoBorderLine();
    }
    return row;
}

// A spans rows 0 and 1 on the left; B right of it in row 0, C in row 1.
std::vector<TTableRow> MergedLeftColumn()
{
    std::vector<TTableRow> rows = {Row({1000, 3000}), Row({1000, 3000})};
    // The cell that starts a vertical merge carries both flags, and the cell it covers below
    // carries just Merged. Both rows use the same edges, so the two halves of A line up.
    rows[0].Cells[0].MergeStart = rows[0].Cells[0].Merged = 1;
    rows[1].Cells[0].Merged = 1;
    return rows;
}

// Hands out a reference, so the tests use it both to prepare a side and to read it back after an
// edit. The editor works on the same rows. An edge between two cells is stored twice, as the right
// side of one cell and the left side of the other.
TBorderLine &Side(std::vector<TTableRow> &rows, int r, int k, TCellSide side)
{
    return rows[size_t(r)].Cells[k].Borders[side];
}

TEST(TCellNeighbors, MergedCellsMeetEveryCellBesideThem)
{
    const std::vector<TTableRow> rows = MergedLeftColumn();
    const std::vector<TableCellGeometry> cells = TableCellsOf(rows);
    ASSERT_EQ(cells.size(), 4u); // A, B, A merged away, C
    // Both records of a merge report its full extent: the start in row 0 reaches down to row 1,
    // and the covered record in row 1 reaches back up to row 0.
    EXPECT_EQ(cells[0].LastRow, 1);
    EXPECT_EQ(cells[2].FirstRow, 0);
    const std::vector<TCellNeighbors> n = BuildCellNeighbors(cells);
    // The numbers index the cell list, which runs row by row: 0 is A, 1 is B, 2 is the covered
    // part of A and 3 is C. A spans both rows, so its right side meets B and C.
    EXPECT_EQ(n[0].On(csRight), (std::vector<int32_t>{1, 3}));
    // C sees both records of A on its left, the start as well as the covered one.
    EXPECT_EQ(n[3].On(csLeft), (std::vector<int32_t>{0, 2}));
    EXPECT_EQ(n[3].On(csTop), std::vector<int32_t>{1});
    EXPECT_FALSE(n[0].Has(csTop) || n[0].Has(csBottom) || n[0].Has(csLeft));
    EXPECT_FALSE(n[2].Has(csTop)); // a merged-away cell is not below its own start
}

TEST(TableBorderEditor, OneCellHasNoInsideRegions)
{
    std::vector<TTableRow> rows = {Row({1000, 2000}), Row({1000, 2000})};
    TableBorderEditor editor(rows);
    editor.SetScope({{1, 1}}, false);
    EXPECT_EQ(editor.PreviewRows(), 1);
    EXPECT_EQ(editor.PreviewColumns(), 1);
    const BorderRegions regions = editor.Gather();
    // Not gathered is a different answer from no line: it says that the scope has no such edge at
    // all.
    EXPECT_EQ(regions[brInsideHorizontal].Type, kRegionNotGathered);
    EXPECT_EQ(regions[brInsideVertical].Type, kRegionNotGathered);
    const auto rects = BorderHitRects(QRect(20, 20, 100, 80), 1, 1);
    EXPECT_TRUE(rects[brInsideHorizontal].isEmpty());
    EXPECT_TRUE(rects[brInsideVertical].isEmpty());
    // Three cells in an L shape still touch two rows and two columns, so the preview becomes 2 by
    // 2 although the fourth cell is missing.
    editor.SetScope({{0, 0}, {0, 1}, {1, 0}}, false);
    EXPECT_EQ(editor.PreviewRows(), 2);
    EXPECT_EQ(editor.PreviewColumns(), 2);
}

TEST(TableBorderEditor, SharedEdgeShowsTheStrongerLineAndDifferencesAsMixed)
{
    std::vector<TTableRow> rows = {Row({1000, 2000})};
    // The two records of one shared edge disagree on purpose, 10 against 30 twips. Gathering has
    // to look at both and report 30.
    Side(rows, 0, 0, csRight) = kThinLine;
    Side(rows, 0, 1, csLeft) = kThickLine;
    // The second cell has no top line, so the outer top is mixed. The outer bottom is empty in
    // both cells, which counts as agreement and not as a mixture.
    Side(rows, 0, 0, csTop) = kThinLine;
    TableBorderEditor editor(rows);
    editor.SetScope({{0, 0}, {0, 1}}, true);
    const BorderRegions regions = editor.Gather();
    EXPECT_EQ(regions[brInsideVertical].Width, kThick);
    EXPECT_EQ(regions[brInsideVertical].Type, kSingleBorderLine);
    EXPECT_EQ(regions[brOuterTop].Type, kRegionMixed);
    EXPECT_EQ(regions[brOuterBottom].Type, kNoBorderLine);
    EXPECT_EQ(BorderRegionHint(regions[brOuterTop]), "Mix of different border types");
    EXPECT_EQ(BorderRegionHint(regions[brOuterBottom]), "No border");
    // Searching backwards from position 0 tests for a prefix, so the colour text after it is left
    // open. 30 twips at 20 to the point give 1 1/2 pt.
    EXPECT_EQ(BorderRegionHint(regions[brInsideVertical]).rfind("Width: 1 1/2 pt\rColor: ", 0), 0u);
}

TEST(TableBorderEditor, NeighbourRule)
{
    struct Case
    {
        const char *What;
        // Whether the edge between A and its two right neighbours carries a line at the start.
        bool NeighbourLineBefore;
        bool Remove;
        std::vector<TableCellRef> Scope;
        // Whether A's own right side has a line afterwards. A is not in any of the scopes, so a
        // change there comes from the neighbour rule.
        bool NeighbourLineAfter;
    } cases[] = {
        // A's right meets B and C; only B is edited.
        {"set: A also meets an unselected cell", false, false, {{0, 1}}, false},
        {"set: every cell A meets is selected", false, false, {{0, 1}, {1, 1}}, true},
        {"remove: no line beats none, so A's line goes", true, true, {{0, 1}}, false},
    };
    for (const Case &c : cases) {
        // Each case needs fresh rows, since Apply writes into them.
        std::vector<TTableRow> rows = MergedLeftColumn();
        if (c.NeighbourLineBefore) {
            // The edge is drawn on all three records, A's right and the left sides of B and C, so
            // that both sides agree before the edit.
            Side(rows, 0, 0, csRight) = kThinLine;
            Side(rows, 0, 1, csLeft) = kThinLine;
            Side(rows, 1, 1, csLeft) = kThinLine;
        }
        TableBorderEditor editor(rows);
        editor.SetScope(c.Scope, false);
        // Regions travel as bit masks, one bit for each region number. The first mask given to
        // Apply names the regions to clear and the second those to set; each case fills one and
        // leaves the other 0.
        const uint8_t left = 1u << brOuterLeft;
        editor.Apply(c.Remove ? left : 0, c.Remove ? 0 : left, false, kThinLine);
        EXPECT_EQ(Side(rows, 0, 1, csLeft).Type, c.Remove ? kNoBorderLine : kSingleBorderLine)
            << c.What;
        // In the first case A's single right side would also put a line beside the unselected C,
        // so it stays empty. In the removal case it must go, or the stronger of the two records
        // would keep the line showing at B.
        EXPECT_EQ(Side(rows, 0, 0, csRight).Type == kSingleBorderLine, c.NeighbourLineAfter)
            << c.What;
    }
}

TEST(TableBorderEditor, ToggleSetsThenRemovesAndInsideLinesStayInside)
{
    std::vector<TTableRow> rows = {Row({1000, 2000, 3000})};
    TableBorderEditor editor(rows);
    editor.SetScope({{0, 0}, {0, 1}}, false);
    // The region is empty, so the first toggle sets the line on both records of the inner edge.
    // The same call further down finds that line already there and removes it.
    editor.Toggle(brInsideVertical, kThickLine);
    EXPECT_EQ(Side(rows, 0, 0, csRight).Width, kThick);
    EXPECT_EQ(Side(rows, 0, 1, csLeft).Width, kThick);
    // This side is the outer edge of the scope, so an inside line must not reach it.
    EXPECT_EQ(Side(rows, 0, 1, csRight).Type, kNoBorderLine);
    EXPECT_EQ(editor.Gather()[brInsideVertical].Width, kThick);
    editor.Toggle(brInsideVertical, kThickLine);
    EXPECT_EQ(Side(rows, 0, 0, csRight).Type, kNoBorderLine);
    editor.Toggle(brOuterRight, kThinLine);
    EXPECT_EQ(Side(rows, 0, 1, csRight).Type, kSingleBorderLine);
    EXPECT_EQ(Side(rows, 0, 2, csLeft).Type, kSingleBorderLine); // meets only selected cells
}

TEST(TableBorderEditor, CopyAllThenPasteAllSkipsUnsetRegions)
{
    std::vector<TTableRow> source = {Row({1000})};
    Side(source, 0, 0, csTop) = kThickLine;
    TableBorderEditor from(source);
    from.SetScope({{0, 0}}, true);
    from.CopyAllBorders();
    EXPECT_EQ(TableBorderClipboard().Slots[brInsideVertical].Type, kRegionNotGathered);

    std::vector<TTableRow> target = {Row({1000, 2000})};
    // Thin lines everywhere make an untouched side (10) distinguishable from a pasted line (30)
    // and from a pasted absence of a line.
    for (int k = 0; k < 2; ++k)
        for (TBorderLine &line : target[0].Cells[k].Borders)
            line = kThinLine;
    TableBorderEditor to(target);
    to.SetScope({{0, 0}, {0, 1}}, true);
    // Copying all borders does not enable the paste of a single one; that needs a single copied
    // border, as at the end of this test.
    EXPECT_FALSE(to.CanPasteBorder(brOuterTop));
    ASSERT_TRUE(to.CanPasteAllBorders());
    // The thin line passed here is not what arrives at the top: the copied width of 30 is.
    to.PasteAllBorders(kThinLine);
    EXPECT_EQ(Side(target, 0, 1, csTop).Width, kThick);
    // The source had no left line, and that is pasted too, as a removal. Just the regions that
    // were not gathered are skipped.
    EXPECT_EQ(Side(target, 0, 0, csLeft).Type, kNoBorderLine);
    EXPECT_EQ(Side(target, 0, 0, csRight).Width, kThin); // inside: not set when copied

    // A single copied border is not tied to its region: the top line can be pasted at the bottom.
    to.CopyBorder(brOuterTop);
    EXPECT_TRUE(to.CanPasteBorder(brOuterBottom));
    to.PasteBorder(brOuterBottom, kThinLine);
    EXPECT_EQ(Side(target, 0, 0, csBottom).Width, kThick);
}

TEST(TableBorderEditor, HoverKeepsItsRegionWithinAPixel)
{
    const auto rects = BorderHitRects(QRect(20, 20, 100, 80), 2, 2);
    EXPECT_EQ(HoveredBorderRegion(rects, QPoint(20, 60), kNoRegion), brOuterLeft);
    // The rectangle's centre is 20 + 50 across and 20 + 40 down, where both inside lines cross.
    // With no current region the horizontal one is returned.
    EXPECT_EQ(HoveredBorderRegion(rects, QPoint(70, 60), kNoRegion), brInsideHorizontal);
    EXPECT_EQ(HoveredBorderRegion(rects, QPoint(50, 40), kNoRegion), kNoRegion);
    // Outer top and outer left overlap at the corner: the current one is kept.
    EXPECT_EQ(HoveredBorderRegion(rects, QPoint(22, 22), brOuterTop), brOuterTop);
    // The same point gives the outer left when nothing was hovered before, so the answer depends
    // on the region passed in as well as on the position.
    EXPECT_EQ(HoveredBorderRegion(rects, QPoint(22, 22), kNoRegion), brOuterLeft);
}

} // namespace
