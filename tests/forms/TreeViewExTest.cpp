/*
 * Checks the tree control from its nodes up to the widget: searching and expanding nodes, turning
 * them into rows of markup, fitting the rows into a height, and scrolling and clicking. The row
 * functions work on a TTreeNodeEx root without a window; the root itself gets no row. A row's link
 * carries the node's data to select it, and a box's link carries -data - 1 to fold it, so one
 * number tells a click's meaning. The widget tests call Rebuild after changing the nodes, then
 * read the bars, the box and its links.
 */
#include "forms/HyperBoxLayout.h"
#include "forms/HyperBoxMarkup.h"
#include "forms/THyperBox.h"
#include "forms/TScrollBarEx.h"
#include "forms/TTreeViewEx.h"
#include "forms/TreeRows.h"
#include "tests/forms/TestApplication.h"

#include <gtest/gtest.h>

namespace {

// Chapters 1 and 2 (data 10, 20) with sections 11, 12 and 21; section 12 has a part 13.
void BuildBook(TTreeNodeEx &root)
{
    // The reference stays good while more nodes are added, as each child is held through its own
    // pointer.
    TTreeNodeEx &one = root.Add("Chapter one", 10);
    one.Add("Section 1.1", 11);
    one.Add("Section 1.2", 12).Add("Part", 13);
    root.Add("Chapter two", 20).Add("Section 2.1", 21);
}

THyperBoxHLink LinkNumbered(int32_t number)
{
    THyperBoxHLink link;
    link.Number = number;
    return link;
}

} // namespace

TEST(TreeNodeEx, FindByDataSearchesTheLastChildFirstAndNeverTheNodeItself)
{
    TTreeNodeEx root;
    TTreeNodeEx &a = root.Add("a", 1);
    TTreeNodeEx &early = a.Add("early 5", 5);
    TTreeNodeEx &b = root.Add("b", 2);
    TTreeNodeEx &late = b.Add("late 5", 5);
    b.Add("self", 2);

    EXPECT_EQ(root.FindByData(5), &late); // the last child's subtree comes first
    EXPECT_EQ(a.FindByData(5), &early);
    // The child named self has the same data as b, so a search that looked at its starting node
    // would return b instead.
    EXPECT_EQ(b.FindByData(2), b.Children.back().get()); // not b itself
    EXPECT_EQ(late.FindByData(5), nullptr);
    EXPECT_EQ(root.FindByData(99), nullptr);

    a.Collapsed = b.Collapsed = true;
    // Opens only the nodes above late: b is its parent, while a, in another branch, stays
    // collapsed.
    late.ExpandParents();
    EXPECT_FALSE(b.Collapsed);
    EXPECT_TRUE(a.Collapsed);
}

TEST(TreeRows, RowsFollowCollapsingAndClicksMoveTheSelection)
{
    TTreeNodeEx root;
    BuildBook(root);
    // The cases share one tree and run in order, each starting from the folding the one before
    // left. Collapsing 10 hides 11 to 13, so 20 and 21 move up to rows 1 and 2; the next case
    // opens it again, and 20 stays collapsed from the third on. A row of -1 means the node is
    // hidden.
    const struct
    {
        const char *name;
        int32_t selected;
        int32_t link;
        int32_t selectedAfter;
        // Two separate results: when collapsing hides the selected node 13, the selection moves up
        // to 10 but is not reported as changed.
        bool toggled, changed;
        std::vector<int32_t> rowsAfter; // the row of 10, 11, 12, 13, 20, 21
    } cases[] = {
        {"collapsing above the selection moves it silently",
         13,
         -10 - 1,
         10,
         true,
         false,
         {0, -1, -1, -1, 1, 2}},
        {"expanding again keeps the moved selection",
         10,
         -10 - 1,
         10,
         true,
         false,
         {0, 1, 2, 3, 4, 5}},
        {"collapsing beside the selection keeps it",
         11,
         -20 - 1,
         11,
         true,
         false,
         {0, 1, 2, 3, 4, -1}},
        {"a click on a row selects it", 11, 12, 12, false, true, {0, 1, 2, 3, 4, -1}},
        {"a click on the selected row changes nothing",
         12,
         12,
         12,
         false,
         false,
         {0, 1, 2, 3, 4, -1}},
        {"a vanished node's box does nothing", 12, -99 - 1, 12, false, false, {0, 1, 2, 3, 4, -1}},
    };
    const int32_t data[] = {10, 11, 12, 13, 20, 21};
    for (const auto &c : cases) {
        // The link -10 - 1 = -11 folds node 10. Plain negation would not do, as a node with data 0
        // would have the same number for both clicks.
        const TreeClick click = TreeLinkClick(root, c.selected, c.link);
        EXPECT_EQ(click.Selected, c.selectedAfter) << c.name;
        EXPECT_EQ(click.Toggled, c.toggled) << c.name;
        EXPECT_EQ(click.SelectionChanged, c.changed) << c.name;
        for (size_t i = 0; i < std::size(data); ++i)
            EXPECT_EQ(TreeRowOf(root, data[i]), c.rowsAfter[i]) << c.name << " " << data[i];
    }
}

TEST(TreeRows, SelectedRowsAreMarkedAndTheirAncestorsBold)
{
    TTreeNodeEx root;
    BuildBook(root);
    TGuiColors colors;
    colors.SelectionColor = 0xAA0000;
    colors.AlertColor = 0x000080;
    QString rows;
    WriteTreeRows(root, 13, colors, rows);
    const QStringList lines = rows.split(QChar(hyper::kLineBreak));
    // Six rows give six pieces, so there is no line break after the last row.
    ASSERT_EQ(lines.size(), 6);
    // Colours are written as decimal numbers after their mark, so 0x000080 appears as 128.
    const QString accent = QChar(hyper::kBackColor) + QString::number(0xAA0000);
    const QString darkRed = QChar(hyper::kTextColor) + QString::number(0x000080);
    const struct
    {
        int row;
        bool accented, bold;
    } cases[] = {{0, false, true}, {1, false, false}, {2, false, true},
                 {3, true, false}, {4, false, false}, {5, false, false}};
    for (const auto &c : cases) {
        EXPECT_EQ(lines[c.row].startsWith(accent), c.accented) << c.row;
        EXPECT_EQ(lines[c.row].contains(darkRed), c.bold) << c.row;
    }
    // Nodes with children carry their toggle link, -data - 1.
    EXPECT_TRUE(lines[0].contains(MakeHyperLinkMarkup(-11, QChar(hyper::kMinusBox))));
    EXPECT_FALSE(lines[1].contains(QChar(hyper::kLink) + QString(QChar(hyper::kNumbers)) + "-"));
}

TEST(TreeRows, TheTreeTakesItsRowsUpToItsMaximumHeight)
{
    // Shared by the cases, which set only the maximum height, the lines, the widest line and the
    // top row.
    TreeSizing s;
    s.Width = 200;
    s.LineHeight = 10;
    s.TopMargin = 2;
    s.TextMargin = 8;
    s.VertBarWidth = s.HorzBarHeight = 17;
    // Beyond the last useful top row: with 30 rows and 10 visible it must come back as 20.
    int32_t top = 50;
    const struct
    {
        const char *name;
        int32_t maxHeight, lines, widest;
        const int32_t *topRow;
        int32_t visible, topAfter, height;
        bool horz, vert;
    } cases[] = {
        {"all rows fit: no bars, as tall as the rows", 200, 5, 100, nullptr, 5, 0, 56, false,
         false},
        {"more rows than fit: a vertical bar, the top limited", 106, 30, 100, &top, 10, 20, 106,
         false, true},
        {"a row wider than the box: a horizontal bar", 200, 5, 300, nullptr, 5, 0, 73, true, false},
    };
    for (const auto &c : cases) {
        s.MaxHeight = c.maxHeight;
        s.Lines = c.lines;
        s.WidestLine = c.widest;
        s.TopRow = c.topRow;
        const TreeArrangement a = ArrangeTree(s);
        EXPECT_EQ(a.VisibleLines, c.visible) << c.name;
        EXPECT_EQ(a.TopRow, c.topAfter) << c.name;
        EXPECT_EQ(a.Height, c.height) << c.name;
        EXPECT_EQ(a.HorzBar.Shown, c.horz) << c.name;
        EXPECT_EQ(a.VertBar.Shown, c.vert) << c.name;
        // Two pixels of the width of 200 are not the box's, and a vertical bar takes 17 more.
        EXPECT_EQ(a.Box.width(), 198 - (c.vert ? 17 : 0)) << c.name;
        if (c.horz) {
            // The text margin of 8 counts on both sides, so the far end of the widest row can be
            // reached.
            EXPECT_EQ(a.HorzBar.Max, c.widest + 16) << c.name;
        }
    }
}

TEST(TreeViewEx, OnlyATreeWithATopRowScrollsAndMakesRowsVisible)
{
    TestApplication();
    for (bool withTopRow : {false, true}) {
        TTreeViewEx tree;
        int32_t top = 0;
        if (withTopRow)
            tree.TopRowRef = &top;
        tree.resize(200, 0);
        for (int32_t i = 0; i < 40; ++i)
            tree.Root.Add(QString("Heading %1").arg(i), i);
        // Room for about ten of the 40 rows. The exact number is read from the box below, since
        // the margins take part of the height.
        tree.MaxHeight = 10 * tree.Box->GetLineHeight();
        tree.Rebuild();
        // The tree is never shown, so isVisible would be false in any case; isHidden tells whether
        // the bar itself was hidden.
        ASSERT_FALSE(tree.VertBar->isHidden());
        const int32_t visible = tree.Box->VisibleLines;
        ASSERT_GT(visible, 2);

        tree.VertBar->SetPosition(5);
        EXPECT_EQ(tree.VertBar->Position, 5);
        EXPECT_EQ(tree.Box->TopLine(), withTopRow ? 5 : 0);

        tree.MakeVisible(30);
        // Row 30 lies below the view, so the tree scrolls just far enough to make it the last
        // visible row. With ten visible rows the top would be 21.
        EXPECT_EQ(tree.Box->TopLine(), withTopRow ? 30 - visible + 1 : 0);

        int changes = 0;
        tree.OnChange = [&changes] { ++changes; };
        tree.LinkClick(LinkNumbered(7), false);
        EXPECT_EQ(tree.Selected, 7);
        EXPECT_EQ(changes, 1);
    }
}

TEST(TreeViewEx, DocumentNamesNeverBecomeLinks)
{
    TestApplication();
    TTreeViewEx tree;
    tree.resize(300, 0);
    tree.MaxHeight = 400;
    // A name that holds a complete link and a colour change in the box's own markup. Written out
    // as it is, it would add a link numbered 99.
    tree.Root.Add(MakeHyperLinkMarkup(99, "trap") + QChar(hyper::kTextColor) + "255" +
                      QChar(hyper::kTextColor),
                  1);
    tree.Root.Add("plain", 2);
    tree.Rebuild();
    std::vector<int32_t> numbers;
    for (const THyperBoxHLink &link : tree.Box->Links)
        numbers.push_back(link.Number);
    // Neither node has children, so there is no box to fold and each row has exactly one link, its
    // own data.
    EXPECT_EQ(numbers, (std::vector<int32_t>{1, 2}));
}
