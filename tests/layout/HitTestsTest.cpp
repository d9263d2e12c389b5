/*
 * Exercises the search for the box nearest to a point and the box and line queries that go with
 * it. The first tests run on a small hand-made tree whose distances can be worked out by hand, and
 * the last two on pages made by real pagination. Box rectangles are relative to the parent, so a
 * point or an origin changes by each parent's corner on the way through the tree. A search also
 * leaves its depth and distances on the boxes, which one test reads back.
 */
#include "PageLayoutFixture.h"

#include "layout/HitTests.h"
#include "layout/PageArrangement.h"
#include "layout/Pagination.h"
#include "layout/lines/TLine.h"

#include <memory>
#include <vector>

namespace {

// A hand-made box tree in pixels: page 600 x 800 → body at (50, 50) → two columns with
// a gap from x 200 to 260. Column 1 holds p1 and p2; column 2 holds p3 and below it a
// table of two cells, each with a short paragraph box.
class BoxTree
{
public:
    // Parents are added before their children, and siblings in reading order, because the line
    // queries below expect p1, p2, p3 and the cells in exactly that order.
    BoxTree()
    {
        page = Add(nullptr, {0, 0, 600, 800}, 0);
        body = Add(page, {50, 50, 550, 750}, kBoxSectionBody);
        column1 = Add(body, {0, 0, 200, 700}, kBoxColumn);
        p1 = Add(column1, {0, 0, 200, 100}, 0, true);
        p2 = Add(column1, {0, 100, 200, 180}, 0, true);
        column2 = Add(body, {260, 0, 500, 700}, kBoxColumn);
        p3 = Add(column2, {0, 0, 240, 300}, 0, true);
        table = Add(column2, {0, 300, 240, 500}, kBoxTable);
        cell1 = Add(table, {0, 0, 120, 200}, kBoxCell);
        cellPar1 = Add(cell1, {0, 0, 120, 40}, 0, true);
        cell2 = Add(table, {120, 0, 240, 200}, kBoxCell);
        cellPar2 = Add(cell2, {0, 0, 120, 40}, 0, true);
    }

    // The rectangle is relative to the parent, and the parent keeps only a plain pointer, since
    // the vectors own the boxes and lines. With withLine the box gets one empty line, which is
    // what makes it a target for searches without anyBox.
    TBox *Add(TBox *parent, TRect pixels, uint32_t flags, bool withLine = false)
    {
        boxes.push_back(std::make_unique<TBox>());
        TBox *box = boxes.back().get();
        box->Parent = parent;
        box->PixelBounds = pixels;
        box->Flags = flags;
        if (parent)
            parent->Children.push_back(box);
        if (withLine) {
            lines.push_back(std::make_unique<TLine>());
            lines.back()->Box = box;
            box->Lines.push_back(lines.back().get());
        }
        return box;
    }

    // A point given in the body's coordinates, searched from the page.
    TBox *Hit(int32_t x, int32_t y, bool anyBox = false, StorySet stories = kAllStories)
    {
        // The body starts at (50, 50) in the page, and the search takes page coordinates, so (195,
        // 250) is searched as (245, 300).
        return FindNearestChild(*page, x + 50, y + 50, stories, anyBox);
    }

    // Members are destroyed in reverse order, so the boxes go before the lines they point to.
    std::vector<std::unique_ptr<TLine>> lines;
    std::vector<std::unique_ptr<TBox>> boxes;
    TBox *page, *body, *column1, *p1, *p2, *column2, *p3, *table, *cell1, *cellPar1, *cell2,
        *cellPar2;
};

} // namespace

TEST(HitTestsTest, FindsTheNearestLineBox)
{
    BoxTree tree;
    struct Case
    {
        const char *name;
        int32_t x, y;
        // A pointer to member lets a row name its box without tying it to one tree.
        TBox *BoxTree::*expected;
    };
    // In the gap, x 210 is 11 pixels past column 1 (210 - 200 + 1) but 50 short of column 2, while
    // x 250 is 51 past the one and 10 short of the other. Containment comes before distance: at
    // (195, 250) p3 is 65 pixels away and p2 is 71, yet p2 wins because its column holds the
    // point.
    const Case cases[] = {
        {"inside", 300, 50, &BoxTree::p3},
        {"gap, nearer column 1", 210, 20, &BoxTree::p1},
        {"gap, nearer column 2", 250, 20, &BoxTree::p3},
        // Column 1 holds the point: its p2 wins over p3, which is nearer.
        {"inside column 1 below its text", 195, 250, &BoxTree::p2},
        {"far left of the page", -400, 60, &BoxTree::p1},
        {"far below the page", 20, 2000, &BoxTree::p2},
        {"cell 2 below its text", 400, 450, &BoxTree::cellPar2},
        {"cell 1 below its text", 265, 490, &BoxTree::cellPar1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tree.Hit(c.x, c.y), tree.*c.expected);
    }
}

// Right and bottom edges lie outside a box, so a distance past them gets one more: 250 to a bottom
// of 180 is 71. Before a left edge it is the plain difference, 260 - 195 = 65. Depth starts at 0
// for the page's children, which puts a paragraph in a column at 2.
TEST(HitTestsTest, RecordsDepthAndDistances)
{
    BoxTree tree;
    tree.Hit(195, 250);
    EXPECT_EQ(tree.body->HitDepth, 0);
    EXPECT_EQ(tree.p2->HitDepth, 2);
    EXPECT_EQ(tree.p2->HitDistanceX, 0);
    EXPECT_EQ(tree.p2->HitDistanceY, 250 - 180 + 1);
    EXPECT_EQ(tree.p3->HitDistanceX, 65);
    EXPECT_EQ(tree.column1->HitDistanceY, 0);
}

// Merged-away cells, boxes of other stories and, without anyBox, boxes without lines are
// passed over.
TEST(HitTestsTest, SkipsBoxesTheCallerDoesNotWant)
{
    BoxTree tree;
    // Cell 2 holds the point, while its paragraph ends 111 pixels higher, so with anyBox the cell
    // itself is the answer.
    EXPECT_EQ(tree.Hit(400, 450, true), tree.cell2);
    // Passing over a merged cell also drops the paragraph inside it. The point is still in the
    // table, so cell 1's paragraph is taken although x 400 is 21 pixels past its right edge at
    // 380.
    tree.cell2->Flags |= kBoxMergedContinuation;
    EXPECT_EQ(tree.Hit(400, 450), tree.cellPar1);

    // The point lies in p1, so p3 can win only if column 1 is skipped together with its contents.
    // Only the columns are given a story here; the paragraphs keep their default.
    BoxTree stories;
    stories.column1->Story = spFootnotes;
    stories.column2->Story = spMain;
    EXPECT_EQ(stories.Hit(100, 50, false, StoryBit(spMain)), stories.p3);
    EXPECT_EQ(stories.Hit(100, 50, false, StoryBit(spFootnotes)), stories.p1);
    EXPECT_EQ(stories.Hit(100, 50), stories.p1);

    // With no lines left there is no candidate, and the search returns null rather than some box
    // without lines.
    BoxTree empty;
    for (TBox *box : {empty.p1, empty.p2, empty.p3, empty.cellPar1, empty.cellPar2})
        box->Lines.clear();
    EXPECT_EQ(empty.Hit(100, 50), nullptr);
}

// FindColumn may return the box it starts from, whereas HasFlaggedAncestor looks only above it, so
// a table has no table ancestor here. FindFlowBox goes past the cell to the column.
TEST(HitTestsTest, BoxQueriesWalkTheTree)
{
    BoxTree tree;
    EXPECT_EQ(FindColumn(tree.cellPar2), tree.column2);
    EXPECT_EQ(FindColumn(tree.column1), tree.column1);
    EXPECT_EQ(FindColumn(tree.body), nullptr);
    EXPECT_EQ(FindCell(tree.cellPar2), tree.cell2);
    EXPECT_EQ(FindCell(tree.p3), nullptr);
    EXPECT_EQ(FindTable(tree.cellPar1), tree.table);
    EXPECT_EQ(FindFlowBox(tree.cellPar1), tree.column2);
    EXPECT_TRUE(HasAncestor(tree.cellPar1, tree.body));
    EXPECT_FALSE(HasAncestor(tree.cellPar1, tree.column1));
    EXPECT_TRUE(HasFlaggedAncestor(tree.cellPar1, kBoxTable));
    EXPECT_FALSE(HasFlaggedAncestor(tree.table, kBoxTable));

    // The page gets a corner other than zero so that a view origin which forgot the page's own
    // offset would show. For cellPar2 the sum is (440, 370).
    tree.page->PixelBounds = {10, 20, 610, 820};
    EXPECT_EQ(GetViewOrigin(tree.cellPar2), (TPoint{10 + 50 + 260 + 120, 20 + 50 + 300}));
    EXPECT_EQ(LocalToView(tree.p2, 5, 6), (TPoint{10 + 50 + 5, 20 + 50 + 100 + 6}));
    // The walk stops at column 2 without adding that column's own offset: cell 120 plus 1, and
    // table 300 plus 1.
    EXPECT_EQ(PixelToAncestor(tree.cellPar2, {1, 1}, tree.column2), (TPoint{121, 301}));
}

// Lines by story: the empty set descends into every box; header and footer lines count
// only among themselves.
TEST(HitTestsTest, LineQueriesFollowTheStorySet)
{
    // The table and its cells keep their default story, and the main set must still reach the
    // paragraphs inside them.
    BoxTree tree;
    tree.column1->Story = tree.p1->Story = tree.p2->Story = spHeadersFooters;
    tree.column2->Story = tree.p3->Story = spMain;
    tree.cellPar1->Story = tree.cellPar2->Story = spMain;
    EXPECT_EQ(FirstLine(tree.page, kAllStories), tree.p1->Lines[0]);
    EXPECT_EQ(FirstLine(tree.page, StoryBit(spMain)), tree.p3->Lines[0]);
    EXPECT_EQ(LastLine(tree.page, kAllStories), tree.cellPar2->Lines[0]);
    EXPECT_EQ(LastLine(tree.page, StoryBit(spHeadersFooters)), tree.p2->Lines[0]);
    EXPECT_EQ(CountLines(tree.page, kAllStories), 5);
    EXPECT_EQ(CountLines(tree.page, StoryBit(spMain)), 3);
    EXPECT_EQ(CollectLines(tree.column2, kAllStories),
              (std::vector<TLine *>{tree.p3->Lines[0], tree.cellPar1->Lines[0],
                                    tree.cellPar2->Lines[0]}));
    // Ordinals count from zero within the line's own story: p3 is 0 although two header lines come
    // before it in the tree, and cellPar2 is 2 after p3 and cellPar1.
    EXPECT_EQ(GetLineOrdinal(tree.page, tree.p2->Lines[0]), 1);
    EXPECT_EQ(GetLineOrdinal(tree.page, tree.p3->Lines[0]), 0);
    EXPECT_EQ(GetLineOrdinal(tree.page, tree.cellPar2->Lines[0]), 2);
}

// Pages of a real layout: a point in the gap between two pages goes to the nearer page,
// and pixel rectangles follow the zoom.
TEST_F(PageLayoutTest, HitTestsFindPagesAndPixelRects)
{
    MakeDocument(true);
    for (int32_t i = 0; i < 3; ++i)
        AddLines(1).Attrs().PageBreakBefore = 1;
    PaginateAll(*doc);
    ASSERT_EQ(PageCount(*doc), 3);
    const TRect first = GetPageRect(*doc, 0);
    const TRect second = GetPageRect(*doc, 1);
    // The next two checks need a real gap, one point just below the first page and one just above
    // the second.
    ASSERT_LT(first.bottom, second.top);
    EXPECT_EQ(FindNearestPage(*doc, {first.left + 5, first.bottom + 1}), PageAt(*doc, 0));
    EXPECT_EQ(FindNearestPage(*doc, {first.left + 5, second.top - 1}), PageAt(*doc, 1));
    EXPECT_EQ(FindNearestPage(*doc, {-500, second.top + 5}), PageAt(*doc, 1));

    TPage &page = *PageAt(*doc, 1);
    UpdatePixelRects(page);
    EXPECT_EQ(page.PixelBounds, second);
    const TLine *line = FirstLine(&page, StoryBit(spMain));
    ASSERT_NE(line, nullptr);
    const TRect &box = line->Box->PixelBounds;
    // Each edge is converted to pixels by itself and then subtracted. Converting the width in one
    // go could round differently by a pixel.
    EXPECT_EQ(box.Width(), doc->TwipsToPixelsX(line->Box->Bounds.right) -
                               doc->TwipsToPixelsX(line->Box->Bounds.left));
    const TPoint origin = GetViewOrigin(line->Box);
    // The view origin less the page's corner gives page coordinates, and the added 1 steps inside
    // the box.
    EXPECT_EQ(FindNearestChild(page, origin.x - second.left + 1, origin.y - second.top + 1,
                               StoryBit(spMain), false),
              line->Box);
}

// On a laid-out page: the page's section, which paragraphs its lines come from, and a
// story box made on demand in the column.
TEST_F(PageLayoutTest, BoxQueriesOnALaidOutPage)
{
    MakeDocument();
    AddLines(2);
    AddLines(2);
    AddLines(2);
    // With two lines to a paragraph, four lines fill the first page with paragraphs 0 and 1 and
    // leave paragraph 2 for the next.
    SetPageLines(4);
    PaginateAll(*doc);
    TPage &page = *PageAt(*doc, 0);
    EXPECT_EQ(GetSection(&page), doc->Sections().front());
    TTextRange range;
    MakeRange(0, 0, 1, 0, range);
    EXPECT_TRUE(LinesWithinRange(&page, StoryBit(spMain), range));
    MakeRange(1, 0, 2, 0, range);
    EXPECT_FALSE(LinesWithinRange(&page, StoryBit(spMain), range));
    // There are no footnote lines on the page, so none can fall outside the range and the answer
    // is true.
    EXPECT_TRUE(LinesWithinRange(&page, StoryBit(spFootnotes), range));

    TBox *lineBox = FirstLine(&page, StoryBit(spMain))->Box;
    TBox *column = FindColumn(lineBox);
    ASSERT_NE(column, nullptr);
    // Taken before the footnote box exists, so the checks below can tell that the first request
    // adds one child and a second request returns the same box.
    const size_t children = column->Children.size();
    EXPECT_TRUE(GetStoryBox(lineBox, spMain) == lineBox ||
                HasAncestor(lineBox, GetStoryBox(lineBox, spMain)));
    TBox *notes = GetStoryBox(lineBox, spFootnotes);
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(column->Children.size(), children + 1);
    EXPECT_EQ(notes->Flags, kBoxStory);
    EXPECT_EQ(notes->Width(), column->Width());
    EXPECT_EQ(GetStoryBox(lineBox, spFootnotes), notes);
    // Paragraph 1 begins with the page's third line, so this 0 counts within the paragraph.
    // INT32_MAX means that the paragraph has no line on the page.
    EXPECT_EQ(FirstLineIndexOfPar(&page, *doc->ParagraphAt(1)), 0);
    EXPECT_EQ(FirstLineIndexOfPar(&page, *doc->ParagraphAt(2)), INT32_MAX);
}
