/*
 * Drives the work done after an edit and checks its order and its effects. NoteChangedPar lowers
 * the first page recorded in the document's post actions; UpdateAfterEdit then uses that record to
 * paginate, place the selection and caret, scroll and paint, and clears it. A fake layout service
 * answers the questions about pages and records each request, along with the window flags in force
 * at that moment. Its records add up over several updates within one test.
 */
#include "document/PostEditUpdate.h"
#include "document/PostEditLayout.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/UndoRedo.h"

#include "DocTestFixture.h"

namespace {

// Paragraph i stands on page i; page 2 starts with notes continued from page 1.
struct FakePostEditLayout : PostEditLayout
{
    // Puts this object in the service slot for as long as it lives, so the fixture only has to
    // hold one as a member.
    ScopedService<PostEditLayout> installed_{PostEditLayoutSlot(), *this};

    int32_t PageOfParagraph(TDoc &, int32_t par) override { return par; }
    bool HasContinuedNotes(TDoc &, int32_t page) override { return page == 2; }
    int32_t LastVisiblePage(TDoc &) override { return 3; }
    void Paginate(TDoc &doc, int32_t first, int32_t last) override
    {
        paginated = {first, last};
        // Taken during the call, because the update has restored the flags by the time the test
        // can look.
        whilePaginating = WindowFlagsOf(doc);
    }
    void ReflowParagraph(TDoc &, int32_t par) override { reflowed.push_back(par); }
    void ClearTableCaches(TDoc &) override {}
    // False by default, which makes the update treat the selection as out of view.
    bool IsRangeVisible(TDoc &, const TTextRange &) override { return visible; }
    void RestoreCaretInPage(TDoc &) override {}
    void LocateCaret(TDoc &) override { ++located; }
    void ScrollCaretIntoView(TDoc &, int32_t mode) override { scrolls.push_back(mode); }
    void ScrollPointIntoView(TDoc &, const TTextPos &, int32_t x, int32_t y) override
    {
        points.push_back({x, y});
    }
    void Paint(TDoc &doc, const TTextRange &range) override
    {
        painted.push_back(range);
        whilePainting = WindowFlagsOf(doc);
    }

    // Shown, screen updates, control arrangement, pagination after an edit.
    static std::vector<bool> WindowFlagsOf(const TDoc &doc)
    {
        // The two "No" flags are inverted, so the first three values are true for a window working
        // normally. At rest the result is true, true, true, false.
        return {doc.StateFlag(sfShown), !doc.StateFlag(sfNoScreenUpdate),
                !doc.StateFlag(sfNoArrangeControls), doc.StateFlag(sfPaginatingAfterEdit)};
    }

    // -1 means Paginate was not called.
    std::pair<int32_t, int32_t> paginated{-1, -1};
    std::vector<int32_t> reflowed;
    bool visible = false;
    int located = 0;
    std::vector<int32_t> scrolls;
    std::vector<TPoint> points;
    std::vector<TTextRange> painted;
    std::vector<bool> whilePaginating;
    std::vector<bool> whilePainting;
};

class PostEditUpdateTest : public DocTestFixture
{
protected:
    PostEditUpdateTest() : doc(NewDoc(true))
    {
        // Five paragraphs, which the fake puts on pages 0 to 4.
        for (int i = 0; i < 5; ++i)
            AddPar(doc, spMain, "p{23=2}");
    }

    TDoc &doc;
    FakePostEditLayout postLayout;
};

TEST_F(PostEditUpdateTest, ChangedParagraphsPickThePageToPaginateFrom)
{
    BeginOperation(doc, onOperation);
    doc.ParagraphAt(3)->Attrs().KeepWithNext = 1;
    NoteChangedPar(doc, 4); // kept with paragraph 3: page 3, one earlier, back over notes
    // Paragraph 4 is pulled to page 3 by the keep, one page back is 2, and page 2 begins with
    // continued notes, so the record is 1.
    EXPECT_EQ(doc.PostActions().FirstPage, 1);
    EXPECT_TRUE(doc.StateFlag(sfChangedInOperation));
    NoteChangedPar(doc, 2); // later than what is recorded: no change
    EXPECT_EQ(doc.PostActions().FirstPage, 1);
    NoteChangedPar(doc, 0);
    // Page 0 has no page before it, so the step back stops there.
    EXPECT_EQ(doc.PostActions().FirstPage, 0);
    EndOperationLevel(doc);

    doc.SetStateFlag(sfNoChangedPars, true);
    // The page recorded above is cleared first; otherwise it would hide whether the call below was
    // ignored.
    doc.PostActions().Reset();
    NoteChangedPar(doc, 3);
    EXPECT_EQ(doc.PostActions().FirstPage, TPostActions::kNoPage);
}

TEST_F(PostEditUpdateTest, TheUpdatePaginatesPlacesTheCaretScrollsAndPaints)
{
    NoteChangedPar(doc, 4);
    // The caret is asked for at offset 1, but the update is expected to leave it at the start of
    // the selection.
    SetPos(4, 1, doc.PostActions().Caret);
    doc.PostActions().Selection->SetRange(4, 0, 4, 1);
    UpdateAfterEdit(doc);
    // The paragraph is on page 4 and one page back is 3. The end is the last visible page 3 plus
    // 5.
    EXPECT_EQ(postLayout.paginated, std::make_pair(3, 8)); // to the visible pages and 5 more
    EXPECT_TRUE(PosEqual(doc.Caret, {4, 0}));              // the selection was out of view
    EXPECT_TRUE(RangesEqual(*doc.Selection().GetRange(0), {{4, 0}, {4, 1}}));
    EXPECT_EQ(postLayout.scrolls, std::vector<int32_t>{0});
    ASSERT_EQ(postLayout.painted.size(), 1u);
    EXPECT_TRUE(IsRangeEmpty(postLayout.painted[0]));
    EXPECT_EQ(doc.PostActions().FirstPage, TPostActions::kNoPage);
    // Every state flag pushed during the update must have been popped.
    EXPECT_EQ(doc.FlagStackDepth(), 0);
    EXPECT_FALSE(doc.StateFlag(sfUpdatingAfterEdit));

    // No scrolling asked for; a scroll point instead of the caret.
    doc.PushStateFlagOn(sfNoCaretScrolling);
    UpdateAfterEdit(doc);
    doc.PopStateFlag();
    // Still the one scroll from the first update.
    EXPECT_EQ(postLayout.scrolls.size(), 1u);
    doc.PostActions().ScrollX = 30;
    doc.PostActions().ScrollY = 40;
    UpdateAfterEdit(doc);
    EXPECT_EQ(postLayout.points.size(), 1u);
}

TEST_F(PostEditUpdateTest, TheWindowIsHeldWhileTheUpdatePaginatesAndPaints)
{
    doc.SetStateFlag(sfShown, true);
    NoteChangedPar(doc, 1);
    UpdateAfterEdit(doc);
    // While paginating, the window counts as hidden, with screen updates and control arrangement
    // off. While painting, these are still held but the pagination flag is already off; afterwards
    // all four are as before.
    EXPECT_EQ(postLayout.whilePaginating, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(postLayout.whilePainting, (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(FakePostEditLayout::WindowFlagsOf(doc), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(doc.FlagStackDepth(), 0);
}

} // namespace
