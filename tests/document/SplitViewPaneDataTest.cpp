/*
 * Feeds edits to a pane as two ranges, the text removed and the text put in its place, both
 * starting at the same point, and checks where the pane's caret and selection end up. A second
 * test copies the state of one pane to another.
 */
#include "document/view/TSplitView_PaneData.h"

#include <gtest/gtest.h>

namespace {

struct EditCase
{
    const char *what;
    TTextRange removed;
    TTextRange inserted;
    TTextPos caret;
    TTextPos expected;
};

TTextRange R(int32_t sp, int32_t so, int32_t ep, int32_t eo)
{
    TTextRange r;
    MakeRange(sp, so, ep, eo, r);
    return r;
}

} // namespace

// The saved caret and selection of the pane that is not live stay on their text while
// the live pane is edited.
TEST(SplitViewPaneData, FollowsTheTextThroughEdits)
{
    // A caret behind the edit keeps its distance from the edit's end. For the break, (2,10) is 6
    // past (2,4), so it lands 6 past (3,0), at (3,6). For the join, offset 10 follows the 4
    // characters left in paragraph 1, giving (1,14).
    const EditCase cases[] = {
        {"typing before it in its paragraph", R(2, 3, 2, 3), R(2, 3, 2, 8), {2, 10}, {2, 15}},
        {"typing at it pushes it on", R(2, 10, 2, 10), R(2, 10, 2, 12), {2, 10}, {2, 12}},
        {"typing after it", R(2, 11, 2, 11), R(2, 11, 2, 14), {2, 10}, {2, 10}},
        {"paragraphs typed above", R(0, 4, 0, 4), R(0, 4, 2, 1), {2, 10}, {4, 10}},
        {"a break before it in its paragraph", R(2, 4, 2, 4), R(2, 4, 3, 0), {2, 10}, {3, 6}},
        {"text before it deleted", R(2, 2, 2, 6), R(2, 2, 2, 2), {2, 10}, {2, 6}},
        {"deleted around it", R(2, 5, 2, 20), R(2, 5, 2, 5), {2, 10}, {2, 5}},
        {"paragraphs above deleted", R(0, 3, 1, 2), R(0, 3, 0, 3), {2, 10}, {1, 10}},
        {"the end of the paragraph above joined", R(1, 4, 2, 0), R(1, 4, 1, 4), {2, 10}, {1, 14}},
    };
    for (const EditCase &c : cases) {
        TSplitView_PaneData pane;
        pane.Caret = c.caret;
        // One character is selected after the caret. Its end is compared by paragraph alone, since
        // a deletion around both brings them to the same offset.
        pane.SetRange(c.caret.Par, c.caret.Offset, c.caret.Par, c.caret.Offset + 1);
        pane.MoveWithText(c.removed, c.inserted);
        EXPECT_EQ(pane.Caret.Par, c.expected.Par) << c.what;
        EXPECT_EQ(pane.Caret.Offset, c.expected.Offset) << c.what;
        // The selection after the caret moves with it.
        EXPECT_EQ(pane.GetRange(0)->End.Par, c.expected.Par) << c.what;
    }
}

TEST(SplitViewPaneData, CopiesTheWholeViewState)
{
    TSplitView_PaneData a;
    a.SetRange(1, 2, 3, 4);
    a.Caret = {3, 4};
    a.ScrollX = 7;
    a.ScrollY = 900;
    a.Zoom = 150;
    a.ZoomMode = 2;
    a.ViewMode = 1;
    TSplitView_PaneData b;
    b.CopyState(a);
    EXPECT_TRUE(RangesEqual(*b.GetRange(0), *a.GetRange(0)));
    EXPECT_EQ(b.Caret.Offset, 4);
    EXPECT_EQ(b.ScrollY, 900);
    EXPECT_EQ(b.Zoom, 150);
    EXPECT_EQ(b.ZoomMode, 2);
    EXPECT_EQ(b.ViewMode, 1);
}
