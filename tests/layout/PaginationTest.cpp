#include "PageLayoutFixture.h"

#include "document/TSection.h"
#include "layout/PageArrangement.h"
#include "layout/Pagination.h"
#include "layout/lines/TLine.h"

// A one-line section ends on the first page; where the next section starts.
TEST_F(PageLayoutTest, SectionBreakKindsPlaceTheNextSection)
{
    struct Case
    {
        uint8_t kind;
        int32_t nextPage;
        bool blankBetween;
    };
    const Case cases[] = {
        {sbContinuous, 0, false},
        {sbNewPage, 1, false},
        {sbEvenPage, 1, false},
        {sbOddPage, 2, true}, // page 2 stays blank so that the section starts on page 3
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        MakeDocument();
        AddLines(1);
        AddLines(1);
        BreakSection(0, c.kind);
        SetPageLines(5);
        PaginateAll(*doc);
        EXPECT_EQ(PageOfPar(0), 0);
        EXPECT_EQ(PageOfPar(1), c.nextPage);
        EXPECT_EQ(PageCount(*doc), c.nextPage + 1);
        if (c.blankBetween) {
            EXPECT_TRUE(PageAt(*doc, 1)->Children.empty());
        }
    }
}

// A section whose footnotes sit at the page bottom and which references one on its last
// page ends that page: the continuous section after it starts a new one, and the section
// remembers why. Notes beneath the text share the page.
TEST_F(PageLayoutTest, BottomFootnotesEndTheirSectionsPage)
{
    struct Case
    {
        int32_t position;
        int32_t nextPage;
    };
    for (const Case &c : {Case{npBottomOfPage, 1}, Case{npBeneathText, 0}}) {
        SCOPED_TRACE(c.position);
        TestNoteSource notes;
        MakeDocument();
        AddNoteReference(notes, spFootnotes);
        AddLines(1);
        TSection &first = BreakSection(0, sbContinuous);
        first.Footnotes.Position = c.position;
        SetPageLines(10);
        PaginateAll(*doc);
        EXPECT_EQ(PageOfPar(1), c.nextPage);
        EXPECT_EQ(first.EndsPageForFootnotes, c.nextPage == 1);
        // A break that is no longer continuous leaves no answer behind.
        first.Format.BreakFlag = sbNewPage;
        ClearPages(*doc);
        PaginateAll(*doc);
        EXPECT_FALSE(first.EndsPageForFootnotes);
    }
}

// A two-column section followed by a continuous section ends with columns of equal
// height; the next section's body starts below them.
TEST_F(PageLayoutTest, ColumnsOfASectionEndingOnThePageAreBalanced)
{
    for (int32_t lines : {6, 5}) {
        SCOPED_TRACE(lines);
        MakeDocument();
        for (int32_t i = 0; i < lines; ++i)
            AddLines(1);
        AddLines(1);
        TSection &first = BreakSection(lines - 1, sbContinuous);
        first.Format.ColumnCount = 2;
        SetPageLines(20);
        PaginateAll(*doc);
        ASSERT_EQ(PageCount(*doc), 1);
        const int32_t inFirst = (lines + 1) / 2;
        for (int32_t i = 0; i < lines; ++i) {
            const TBox &column = *doc->ParagraphAt(i)->Lines().front()->Box->Parent->Parent;
            EXPECT_EQ(column.Column, i < inFirst ? 0 : 1) << "paragraph " << i;
        }
        const TBox &body = *doc->ParagraphAt(0)->Lines().front()->Box->Parent->Parent->Parent;
        EXPECT_EQ(body.Children.size(), 2u);
        EXPECT_EQ(body.Height(), inFirst * LineHeight());
        const TBox &nextBody =
            *doc->ParagraphAt(lines)->Lines().front()->Box->Parent->Parent->Parent;
        EXPECT_EQ(nextBody.Bounds.top, body.Bounds.bottom);
    }
}

TEST_F(PageLayoutTest, DraftViewsCutTheTextIntoTallPages)
{
    MakeDocument();
    AddLines(300);
    AddLines(300);
    doc->SetViewMode(vmDraft);
    PaginateAll(*doc);
    ASSERT_EQ(PageCount(*doc), 2);
    const ContentWidthMetrics &content = GetContentWidthMetrics(*doc);
    for (int32_t page : {0, 1}) {
        EXPECT_EQ(PageAt(*doc, page)->Height(), kDraftPageHeight);
        EXPECT_EQ(PageAt(*doc, page)->Width(), content.WidestContent + 2 * content.LeftGap);
    }
    EXPECT_EQ(PageOfLine(0, 299), 0);
    EXPECT_EQ(PageOfLine(1, 299), 1);
}

TEST_F(PageLayoutTest, PaginationStopsAtTheLastPageAskedFor)
{
    MakeDocument();
    for (int32_t i = 0; i < 12; ++i)
        AddLines(1);
    SetPageLines(5);
    Paginate(*doc, 0, 1);
    EXPECT_EQ(PageCount(*doc), 2);
    EXPECT_EQ(PageOfPar(10), -1);
    PaginateAll(*doc);
    EXPECT_EQ(PageCount(*doc), 3);
    EXPECT_EQ(PageOfPar(10), 2);
    Paginate(*doc, 1, 1);
    EXPECT_EQ(PageCount(*doc), 2) << "pages from the first asked for are built again";
    EXPECT_EQ(PageOfPar(5), 1);
}

TEST_F(PageLayoutTest, AParagraphOfOnlyASectionMarkEndsTheLineBefore)
{
    MakeDocument();
    TPar &text = AddLines(1);
    TPar &mark = AddText(u"");
    AddLines(1);
    BreakSection(1, sbContinuous);
    PaginateAll(*doc);
    const TLine &before = *text.Lines().front();
    const TLine &joined = *mark.Lines().front();
    EXPECT_TRUE(before.Flags & kLineFollowedBySectionPar);
    EXPECT_TRUE(joined.Flags & kLineIsSectionPar);
    EXPECT_EQ(joined.Top, before.Top);
    EXPECT_EQ(joined.Positions.front(), before.Positions.back());
    EXPECT_GE(joined.Positions[1] - joined.Positions[0], 150);
    EXPECT_EQ(PageOfPar(2), 0);
}
