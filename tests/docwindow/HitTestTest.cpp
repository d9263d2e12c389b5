// TDocForm::HitTest on a laid-out document: the character boundary nearest to the point,
// the margin zone left of the text, the line's extent and the gap above a page.
#include "HitTestFixture.h"

#include "document/selection/DocSelection.h"
#include "layout/PageArrangement.h"
#include "layout/PageLayoutState.h"

#include <QApplication>
#include <QEvent>

namespace {

const std::u16string kSentences = u"Hello wide world. Second sentence here.";

} // namespace

// Between two boundaries the nearer one wins and a point exactly midway goes to the
// later one; the character cell is the one the point lies in.
TEST_F(MouseTest, PointTakesTheNearerBoundaryAndTiesGoRight)
{
    MakeTextDocument({kSentences});
    bool sawTie = false;
    for (int32_t k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        const int32_t left = PointAt(0, k).x;
        const int32_t width = PointAt(0, k + 1).x - left;
        ASSERT_GE(width, 3);
        struct Case
        {
            int32_t dx, caret;
        };
        std::vector<Case> cases = {{0, k}, {1, k}, {width - 1, k + 1}};
        if (width % 2 == 0) {
            cases.push_back({width / 2, k + 1});
            cases.push_back({width / 2 - 1, k});
            sawTie = true;
        }
        for (const Case &c : cases) {
            const THitTestInfo info = Hit(PointAt(0, k, c.dx));
            EXPECT_EQ(info.CaretPos.Par, 0);
            EXPECT_EQ(info.CaretPos.Offset, c.caret) << "dx " << c.dx;
            EXPECT_EQ(info.CharPos.Offset, k) << "dx " << c.dx;
            EXPECT_TRUE(info.InLineHorz && info.InLineVert);
        }
    }
    EXPECT_TRUE(sawTie) << "no character of even width to test the tie";
}

// The margin zone is 8 pixels, 4 on a line that shows a list label.
TEST_F(MouseTest, LeftOfTextNeedsMoreThanTheMarginZone)
{
    MakeTextDocument({kSentences, u"item"});
    auto *label = new TPar(doc.get());
    label->SetFlags(kParIsListLabel);
    label->AppendText(u"1.");
    label->AppendCode(icSpecialChar, scParMark);
    doc->ParagraphAt(1)->SetLabelPar(label);
    struct Case
    {
        int32_t par, dx;
        bool leftOfText, inLineHorz;
    } cases[] = {
        {0, 0, false, true},   {0, -1, false, false}, {0, -8, false, false}, {0, -9, true, false},
        {0, -40, true, false}, {1, -4, false, false}, {1, -5, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.par << " " << c.dx);
        const THitTestInfo info = Hit(PointAt(c.par, 0, c.dx));
        EXPECT_EQ(info.LeftOfText, c.leftOfText);
        EXPECT_EQ(info.InLineHorz, c.inLineHorz);
        EXPECT_EQ(info.CaretPos.Par, c.par);
        EXPECT_EQ(info.CaretPos.Offset, 0);
    }
}

// Right of the text the caret goes before the paragraph mark; the character before it
// is reported unless it is white space.
TEST_F(MouseTest, PointBeyondTheLineEndTakesTheLineEnd)
{
    MakeTextDocument({u"Short line", u"Ends in space "});
    const THitTestInfo end = Hit(PointAt(0, 10, 60));
    EXPECT_EQ(end.CaretPos.Offset, 10);
    EXPECT_FALSE(end.InLineHorz);
    EXPECT_TRUE(end.InLineVert);
    EXPECT_EQ(end.CharBeforePos.Offset, 9);

    const THitTestInfo space = Hit(PointAt(1, 14, 60));
    EXPECT_EQ(space.CaretPos.Par, 1);
    EXPECT_EQ(space.CaretPos.Offset, 14);
    EXPECT_EQ(space.CharBeforePos.Offset, kNoHitPosition);
}

TEST_F(MouseTest, SelectedTextUnderThePointIsInSelection)
{
    MakeTextDocument({kSentences});
    DocSelection(*doc).SelectInPar(0, 0, 5, 0);
    EXPECT_TRUE(Hit(PointAt(0, 2, 2)).InSelection);
    EXPECT_FALSE(Hit(PointAt(0, 7, 2)).InSelection);
    EXPECT_FALSE(Hit(PointAt(0, 0, -20)).InSelection) << "left of the text";
}

TEST_F(MouseTest, PlainTextAddressUnderThePoint)
{
    MakeTextDocument({u"see www.example.com now"});
    const THitTestInfo on = Hit(PointAt(0, 8, 2));
    EXPECT_TRUE(on.OnAddress);
    EXPECT_EQ(on.AddressRun.Offset, 4);
    EXPECT_EQ(on.AddressRun.Length, 15);
    EXPECT_FALSE(Hit(PointAt(0, 1, 2)).OnAddress);
}

// In print layout the zone above a page is a gap with no page; above the first page it
// is twice as high while white space between pages shows.
TEST_F(MouseTest, PointAbovePageLiesInThePageGap)
{
    MakeTextDocument({u"one", u"two"}, true);
    ASSERT_EQ(PageCount(*doc), 2);
    const TRect first = GetPageRect(*doc, 0);
    const TRect second = GetPageRect(*doc, 1);
    ASSERT_EQ(first.top, 10);
    struct Case
    {
        uint32_t viewFlags;
        int32_t y;
        bool inGap;
        int32_t page; // -1: none
    } cases[] = {
        {0, 0, true, -1},
        {0, 10, true, -1},
        {0, 11, false, 0},
        {8, 4, false, -1}, // white space hidden: the zone is 5 high
        {8, 5, true, -1},
        {0, second.top - 6, false, -1},
        {0, second.top - 5, true, -1},
        {0, second.top, true, -1},
        {0, second.top + 1, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.viewFlags << " y " << c.y);
        documentHost.options.ViewFlags = c.viewFlags;
        doc->SetScrollPos({0, std::max(c.y - 100, 0)});
        const TPoint client = Form().DocToClient({first.left + 50, c.y});
        const THitTestInfo info = Hit(client);
        EXPECT_EQ(info.InPageGap, c.inGap);
        EXPECT_EQ(info.CaretPos.Page, c.page);
        EXPECT_EQ(info.CaretPos.Par != kNoHitPosition, c.page >= 0);
    }
}

// With white space hidden the pages stand 2 pixels apart: the zone above the second page
// reaches into the bottom of the first and wins over it.
TEST_F(MouseTest, HiddenWhiteSpaceGapWinsOverThePageAbove)
{
    MakeTextDocument({u"one", u"two"}, true);
    documentHost.options.ViewFlags = 8;
    ArrangePages(*doc);
    const TRect first = GetPageRect(*doc, 0);
    const TRect second = GetPageRect(*doc, 1);
    ASSERT_EQ(second.top, first.bottom + 2);
    struct Case
    {
        int32_t y;
        bool inGap;
        int32_t page; // -1: none
    } cases[] = {
        {first.bottom - 4, false, 0},
        {first.bottom - 3, true, -1},
        {second.top, true, -1},
        {second.top + 1, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.y);
        doc->SetScrollPos({0, std::max(c.y - 100, 0)});
        const THitTestInfo info = Hit(Form().DocToClient({first.left + 50, c.y}));
        EXPECT_EQ(info.InPageGap, c.inGap);
        EXPECT_EQ(info.CaretPos.Page, c.page);
    }
}

// Leaving the window forgets the heading under the mouse, so its collapse marker goes.
TEST_F(MouseTest, LeavingTheWindowForgetsTheHoveredHeading)
{
    MakeTextDocument({u"one", u"two"});
    LayoutStateOf(*doc).HoverHeading = 0;
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&Form(), &leave);
    EXPECT_EQ(LayoutStateOf(*doc).HoverHeading, -1);
}

// The draft views test only a point's height: beside the page finds it, and so do
// points above and below every page (one page holds all the draft text here).
TEST_F(MouseTest, DraftViewsFindThePageByHeight)
{
    MakeTextDocument({u"one", u"two"});
    doc->SetViewMode(vmDraft);
    Paginate(*doc, 0, kAllPages);
    ASSERT_EQ(PageCount(*doc), 1);
    const TRect page = GetPageRect(*doc, 0);
    struct Case
    {
        int32_t x, y, par;
    } cases[] = {
        {page.left - 5, page.top + 5, 0},
        {page.right + 5, page.top + 5, 0},
        {page.left + 20, 0, 0},
        {page.left + 20, page.bottom + 40, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        doc->SetScrollPos({0, std::max(c.y - 100, 0)});
        const THitTestInfo info = Hit(Form().DocToClient({c.x, c.y}));
        EXPECT_FALSE(info.InPageGap);
        EXPECT_EQ(info.CaretPos.Page, 0);
        EXPECT_EQ(info.CaretPos.Par, c.par);
    }
}

// A click after the end of a line that wraps stays on that line; the line below starts
// where it ends.
TEST_F(MouseTest, WrappedLinesKeepTheirOwnEnds)
{
    std::u16string words;
    for (int i = 0; i < 30; ++i)
        words += u"word ";
    MakeTextDocument({words});
    ASSERT_GE(doc->ParagraphAt(0)->LineCount(), 2);
    const TLine &first = LineOf(0, 0);
    const int32_t end = first.StartOffset + first.Length;
    const THitTestInfo after = Hit(PointAt(0, end, 30, 0));
    EXPECT_EQ(after.CaretPos.Offset, end);
    EXPECT_EQ(after.CaretPos.Line, 0);
    EXPECT_FALSE(after.InLineHorz);
    const THitTestInfo below = Hit(PointAt(0, end, 0, 1));
    EXPECT_EQ(below.CaretPos.Offset, end);
    EXPECT_EQ(below.CaretPos.Line, 1);

    Click(PointAt(0, end, -20, 1));
    EXPECT_EQ(Ranges(), (RangeList{{0, end, 0, end + LineOf(0, 1).Length}}));
}

TEST_F(MouseTest, HeadingParagraphIsReportedOnItsLine)
{
    MakeTextDocument({u"Heading", u"Body"});
    doc->ParagraphAt(0)->Attrs().OutlineLevel = 0;
    EXPECT_EQ(Hit(PointAt(0, 2)).HeadingPar, doc->ParagraphAt(0));
    EXPECT_EQ(Hit(PointAt(1, 2)).HeadingPar, nullptr);
}

// A story filter limits the boxes searched; a drag selection limits them to the story of
// the selection's anchor.
TEST_F(MouseTest, StoryFilterLimitsTheTextFound)
{
    MakeTextDocument({kSentences});
    const TPoint point = PointAt(0, 3);
    THitTestInfo info;
    Form().HitTest(point.x, point.y, StoryBit(spFootnotes), info);
    EXPECT_EQ(info.CaretPos.Par, kNoHitPosition);
    EXPECT_EQ(info.CaretPos.Page, 0);
    Form().HitTest(point.x, point.y, StoryBit(spMain) | StoryBit(spFootnotes), info);
    EXPECT_EQ(info.CaretPos.Offset, 3);
    Form().StateFlags |= dfsDragSelect; // the anchor lies in the main text
    Form().HitTest(point.x, point.y, StoryBit(spFootnotes), info);
    EXPECT_EQ(info.CaretPos.Offset, 3);
}
