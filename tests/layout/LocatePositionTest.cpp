#include "PageLayoutFixture.h"

#include "document/TInlineCode.h"
#include "document/undo/EditStateFlags.h"
#include "document/view/CollapsedHeadings.h"
#include "layout/LocatePosition.h"
#include "layout/Pagination.h"

namespace {

class LocatePositionTest : public PageLayoutTest
{
protected:
    // pars paragraphs of two lines each on pages of two lines: paragraph i is page i.
    void MakePagedDocument(int32_t pars, bool withWindow = false)
    {
        MakeDocument(withWindow);
        for (int32_t i = 0; i < pars; ++i)
            AddLines(2);
        SetPageLines(2);
    }
};

} // namespace

// From an unpaginated document, rounds ask for 2, 4, 8, 16 ... more pages until the
// paragraph is placed: 2, 6, 14, 30 pages in all.
TEST_F(LocatePositionTest, PaginatesInDoublingRounds)
{
    struct Case
    {
        int32_t par;
        int32_t pagesAfter;
    };
    const Case cases[] = {{0, 2}, {1, 2}, {2, 6}, {5, 6}, {6, 14}, {13, 14}, {14, 30}, {29, 30}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.par);
        MakePagedDocument(40);
        TTextPos pos{c.par, 3, 0, kFirstLineHint};
        LocatePosition(*doc, pos, false, nullptr);
        EXPECT_EQ(PageCount(*doc), c.pagesAfter);
        EXPECT_EQ(pos.Page, c.par);
        EXPECT_EQ(pos.Line, 0);
    }
}

// A paragraph already placed is found without paginating; a line on a later page gives
// that page; the end of the document stops at completion.
TEST_F(LocatePositionTest, FillsPageAndLineOfPlacedAndLastParagraphs)
{
    MakePagedDocument(3);
    AddLines(4); // paragraph 3: lines 0-1 on page 3, lines 2-3 on page 4
    PaginateAll(*doc);
    const int32_t pages = PageCount(*doc);
    TTextPos pos{3, 0, 0, kLastLineHint};
    SetPos(3, doc->ParagraphAt(3)->Length() - 1, pos);
    LocatePosition(*doc, pos, false, nullptr);
    EXPECT_EQ(pos.Line, 3);
    EXPECT_EQ(pos.Page, 4);
    EXPECT_EQ(PageCount(*doc), pages);

    MakePagedDocument(5);
    TTextPos last{4, 0, 0, kFirstLineHint};
    LocatePosition(*doc, last, false, nullptr);
    EXPECT_EQ(last.Page, 4);
}

// Paragraphs hidden under collapsed headings (nested ones too) are shown by locating
// them; a heading that does not hide the position stays collapsed.
TEST_F(LocatePositionTest, ExpandsTheHeadingsThatHideThePosition)
{
    MakePagedDocument(6, true);
    const int8_t levels[] = {
        0, 1, kBodyTextOutlineLevel, 0, kBodyTextOutlineLevel, kBodyTextOutlineLevel};
    for (int32_t i = 0; i < 6; ++i) {
        doc->ParagraphAt(i)->Attrs().OutlineLevel = levels[i];
        doc->ParagraphAt(i)->Attrs().Collapsed = levels[i] < kBodyTextOutlineLevel ? 1 : 0;
    }
    doc->SetStateFlag(sfCollapsedRangesStale, true);
    CollapsedHeadings collapsed(*doc);
    ASSERT_EQ(collapsed.GetCollapsedRange(2).first, 1);

    TTextPos pos{2, 0, 0, kFirstLineHint};
    LocatePosition(*doc, pos, false, &collapsed);
    EXPECT_EQ(doc->ParagraphAt(0)->Attrs().Collapsed, 0);
    EXPECT_EQ(doc->ParagraphAt(1)->Attrs().Collapsed, 0);
    EXPECT_EQ(doc->ParagraphAt(3)->Attrs().Collapsed, 1);
    EXPECT_EQ(collapsed.GetCollapsedRange(2).first, -1);
    EXPECT_GT(doc->ParagraphAt(2)->LineCount(), 0);
}

TEST_F(LocatePositionTest, StepsBackOverParagraphStarts)
{
    MakeDocument();
    AddText(u"ab");
    AddText(u"cd");
    TTextPos pos{1, 1, 0, 0};
    ASSERT_TRUE(StepPositionBack(*doc, pos));
    EXPECT_EQ(pos.Offset, 0);
    ASSERT_TRUE(StepPositionBack(*doc, pos));
    EXPECT_EQ(pos.Par, 0);
    EXPECT_EQ(pos.Offset, 2); // before the paragraph mark
    pos = {0, 0, 0, 0};
    EXPECT_FALSE(StepPositionBack(*doc, pos));
    EXPECT_EQ(GetParEndPos(*doc, 1).Offset, 3);
}

// At a soft line boundary the first-line hint gives the start of the later line and the
// last-line hint the end of the earlier one; after a line break both give the later line
// unless the earlier one is preferred.
TEST_F(LocatePositionTest, LineHintsSettleLineBoundaries)
{
    MakeDocument();
    std::u16string words;
    for (int32_t i = 0; i < 40; ++i)
        words += u"words ";
    AddText(words);
    AddText(u"ab" + std::u16string(1, char16_t(scLineBreak)) + u"cd");
    const TPar &wrapped = *doc->ParagraphAt(0);
    TTextPos probe{0, 0, 0, kFirstLineHint};
    LocatePosition(*doc, probe, false, nullptr);
    ASSERT_GT(wrapped.LineCount(), 1);
    const int32_t soft = wrapped.Lines()[1]->StartOffset;
    struct Case
    {
        int32_t par, offset, hint;
        bool preferPrevious;
        int32_t line;
    };
    const Case cases[] = {
        {0, soft, kFirstLineHint, false, 1},
        {0, soft, kLastLineHint, false, 0},
        {0, soft, 1, false, 1},
        {1, 3, kFirstLineHint, false, 1},
        {1, 3, kLastLineHint, false, 1},
        {1, 3, kLastLineHint, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.par << " " << c.offset << " " << c.hint);
        TTextPos pos{c.par, c.offset, 0, c.hint};
        LocatePosition(*doc, pos, c.preferPrevious, nullptr);
        EXPECT_EQ(pos.Line, c.line);
    }
}
