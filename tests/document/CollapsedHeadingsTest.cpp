/*
 * Checks which paragraphs a collapsed heading hides and how selections treat them. The tests build
 * small outlines through the fixture, mark the collapsed ranges stale, and then ask
 * CollapsedHeadings for ranges of paragraph indexes, both ends included. The selection test reads
 * the same outline through DocSelection, comparing the plain selection with the extended one.
 */
#include "SelectionTestFixture.h"

#include "document/undo/EditStateFlags.h"

namespace {

class CollapsedHeadingsTest : public SelectionTestFixture
{
protected:
    using Pairs = std::vector<CollapsedHeadings::ParPair>;

    // 0 body, 1 level-2 heading (collapsed), 2 level-3 heading, 3 body, 4-5 a table,
    // 6 level-1 heading, 7 body.
    TDoc &Outline(bool innerCollapsed)
    {
        TDoc &doc = NewDoc(true);
        Text(doc, "intro");
        // The level argument counts from 0, so 1 makes a level-2 heading.
        Heading(doc, "Two", 1, true);
        Heading(doc, "Three", 2, innerCollapsed);
        Text(doc, "body");
        Table(doc, {{1440}});
        Heading(doc, "One", 0);
        Text(doc, "end");
        // The ranges are marked stale once the outline is complete, so that the next query works
        // them out from these paragraphs.
        doc.SetStateFlag(sfCollapsedRangesStale, true);
        return doc;
    }
};

TEST_F(CollapsedHeadingsTest, RangesStopAtAHeadingOfTheSameOrHigherLevel)
{
    TDoc &doc = Outline(true);
    CollapsedHeadings headings(doc);
    // The heading at 1 hides everything up to the level-1 heading at 6, hence 2 to 5. The
    // collapsed heading at 2 would hide 3 to 5, which already lies inside.
    EXPECT_EQ(headings.Ranges(), (Pairs{{2, 5}})) << "the inner heading adds no range";
    EXPECT_EQ(headings.GetCollapsedRange(4), (CollapsedHeadings::ParPair{2, 5}));
    // A first index of -1 means that the paragraph lies in no collapsed range.
    EXPECT_EQ(headings.GetCollapsedRange(6).first, -1);
    // Going back from a hidden paragraph lands on the heading that hides it, the nearest one still
    // shown.
    EXPECT_EQ(headings.SkipCollapsedBackward(3), 1);
    EXPECT_TRUE(headings.IsParHidden(5));

    // Expanding the outer heading leaves the inner one collapsed.
    headings.ToggleCollapsedHeading({1, 0});
    EXPECT_EQ(headings.Ranges(), (Pairs{{3, 5}}));
}

TEST_F(CollapsedHeadingsTest, HeadingFollowedByItsEqualHidesNothing)
{
    TDoc &doc = NewDoc(true);
    Heading(doc, "A", 1, true);
    Heading(doc, "B", 1);
    doc.SetStateFlag(sfCollapsedRangesStale, true);
    CollapsedHeadings headings(doc);
    // B has the same level as A and follows it at once, so there is nothing between them to hide.
    EXPECT_EQ(headings.RebuildCollapsedRanges(), 0);
}

TEST_F(CollapsedHeadingsTest, WhichHeadingsCanCollapse)
{
    TDoc &doc = NewDoc(true);
    // A table right below the heading counts as content it can hide, although the table's own
    // paragraphs cannot collapse.
    int32_t above = Heading(doc, "Above a table", 1);
    Table(doc, {{1440}});
    int32_t body = Text(doc, "body");
    Text(doc, "more");
    int32_t last = Heading(doc, "Last", 1);
    CollapsedHeadings headings(doc);
    EXPECT_TRUE(headings.CanCollapseHeading(above));
    EXPECT_FALSE(headings.CanCollapseHeading(body)) << "body text";
    EXPECT_FALSE(headings.CanCollapseHeading(above + 1)) << "in a table";
    EXPECT_FALSE(headings.CanCollapseHeading(last)) << "the last paragraph";
    host.options.CollapsibleHeadings = kCollapsibleHeadingsDisabled;
    EXPECT_FALSE(headings.CanCollapseHeading(above));
}

TEST_F(CollapsedHeadingsTest, SelectionLeavesHiddenParagraphsOut)
{
    TDoc &doc = Outline(false);
    DocSelection selection(doc);
    selection.SetSelection(1, 0, 1, Len(doc, 1), 0);
    // Selecting just the collapsed heading keeps the plain selection on it, while the extended one
    // runs on to the end of hidden paragraph 5.
    EXPECT_EQ(Ranges(doc.Selection()), (std::vector<TTextRange>{Range(1, 0, 1, Len(doc, 1))}));
    EXPECT_EQ(Ranges(selection.Extended()), (std::vector<TTextRange>{Range(1, 0, 5, 1)}));

    // A selection across the hidden range is split: it stops at the end of heading 1 and resumes
    // at the start of paragraph 6.
    selection.SetSelection(0, 2, 6, 2, 0);
    EXPECT_EQ(Ranges(doc.Selection()),
              (std::vector<TTextRange>{Range(0, 2, 1, Len(doc, 1)), Range(6, 0, 6, 2)}));
}

} // namespace
