#include "PageLayoutFixture.h"

#include "layout/BoxQueries.h"
#include "layout/HitTests.h"
#include "layout/PageArrangement.h"
#include "layout/Pagination.h"
#include "layout/RangeVisibility.h"
#include "layout/lines/TLine.h"

namespace {

TTextRange WholePar(TDoc &doc, int32_t par)
{
    TTextRange range;
    MakeParRange(par, 0, doc.ParagraphAt(par)->Length(), range);
    return range;
}

} // namespace

// Six one-page paragraphs in a 400 x 300 window: what shows depends on the scroll
// position, and a line that peeks in by a pixel does not count.
TEST_F(PageLayoutTest, RangeVisibilityFollowsTheScrollPosition)
{
    MakeDocument(true);
    for (int32_t i = 0; i < 6; ++i)
        AddLines(2);
    SetPageLines(2);
    EXPECT_TRUE(IsRangeVisible(*doc, WholePar(*doc, 0)));
    EXPECT_FALSE(IsRangeVisible(*doc, WholePar(*doc, 5)));
    ASSERT_GT(PageCount(*doc), 1);

    TTextRange empty;
    MakeCaretRange(0, 1, empty);
    EXPECT_FALSE(IsRangeVisible(*doc, empty));

    PaginateAll(*doc);
    const TLine &line = *doc->ParagraphAt(5)->Lines()[0];
    UpdatePixelRects(line.Box->RootPage());
    const int32_t top =
        GetViewOrigin(line.Box).y + doc->TwipsToPixelsY(line.Box->InnerMargins.top + line.Top);
    const int32_t height = line.GetPixelHeight();
    struct Case
    {
        int32_t windowBottom;
        bool par0;
        bool par5;
    };
    for (const Case &c : {Case{top + 1, false, false}, Case{top + height / 2, false, true}}) {
        SCOPED_TRACE(c.windowBottom);
        doc->SetScrollPos({doc->ScrollPos().x, c.windowBottom - 300});
        ASSERT_EQ(doc->ScrollPos().y, c.windowBottom - 300);
        EXPECT_EQ(IsRangeVisible(*doc, WholePar(*doc, 0)), c.par0);
        EXPECT_EQ(IsRangeVisible(*doc, WholePar(*doc, 5)), c.par5);
    }
}

// Lines start at their box's inner left (the page margin): a view whose left edge falls
// inside the word still shows it, one scrolled past the word's end does not.
TEST_F(PageLayoutTest, RangeVisibilityMeasuresLinesFromTheMargin)
{
    MakeDocument(true);
    AddText(u"wordwordword");
    PaginateAll(*doc);
    TLine &line = *doc->ParagraphAt(0)->Lines()[0];
    UpdatePixelRects(line.Box->RootPage());
    ASSERT_GT(line.Box->InnerMargins.left, 0);
    const int32_t textLeft =
        GetViewOrigin(line.Box).x + doc->TwipsToPixelsX(line.Box->InnerMargins.left);
    const int32_t width = line.GetCharX(line.Length) - line.GetCharX(0);
    struct Case
    {
        int32_t viewLeft;
        bool visible;
    };
    for (const Case &c : {Case{textLeft + width / 3, true}, Case{textLeft + width + 5, false}}) {
        SCOPED_TRACE(c.viewLeft);
        doc->SetScrollPos({c.viewLeft, doc->ScrollPos().y});
        ASSERT_EQ(doc->ScrollPos().x, c.viewLeft);
        EXPECT_EQ(IsRangeVisible(*doc, WholePar(*doc, 0)), c.visible);
    }
}
