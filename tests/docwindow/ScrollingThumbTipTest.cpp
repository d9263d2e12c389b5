// The tip beside the dragged vertical thumb: the page the thumb stands for, the headings
// in force there, a width that never shrinks during one drag, and its end.
#include "ScrollingFixture.h"

#include "forms/TScrollBarEx.h"
#include "layout/BoxQueries.h"
#include "layout/PageArrangement.h"
#include "layout/TPage.h"
#include "layout/lines/TLine.h"

#include <QLabel>
#include <QTest>

namespace {

// Four pages: headings of three levels, a page without any, and a page where a second
// heading of the same level ends the deeper ones that follow the heading in force.
const std::vector<ParSpec> kOutline = {
    {u"Part One", false, 1},   {u"Body text", false, 0}, {u"Chapter A", true, 2},
    {u"Section A1", false, 3}, {u"More text", false, 0}, {u"Plain page", true, 0},
    {u"Part Two", true, 1},    {u"Chapter B", false, 2}, {u"Chapter C", false, 2},
};

} // namespace

class ThumbTipTest : public ScrollingTest
{
protected:
    void SetUp() override
    {
        MakeDocument(kOutline);
        PressThumb();
    }
    void PressThumb() { QTest::mousePress(Form().VScrollBar, Qt::LeftButton, {}, ThumbPoint()); }
    void ReleaseThumb()
    {
        QTest::mouseRelease(Form().VScrollBar, Qt::LeftButton, {}, ThumbPoint());
    }
    QPoint ThumbPoint()
    {
        const TRect &thumb = Form().VScrollBar->PartRects[kBarThumb];
        return QPoint(thumb.left + 2, thumb.top + 2);
    }

    // Drags the thumb so that the view's centre lies at y (view pixels), as a move of the
    // held thumb does: the bar takes the position, then reports the drag.
    QString DragTo(int32_t y)
    {
        TScrollBarEx &bar = *Form().VScrollBar;
        bar.SetPosition(y - Form().TextArea.Height() / 2);
        bar.OnTrack();
        const auto *tip = qobject_cast<const QLabel *>(Form().ThumbTipWindow());
        return tip && tip->isVisible() ? tip->text() : QString();
    }
    int32_t PageMiddle(int32_t page)
    {
        const TRect rect = GetPageRect(*doc, page);
        return (rect.top + rect.bottom) / 2;
    }
    // Just below the top of the page's first line of main text.
    int32_t FirstLineTop(int32_t page)
    {
        const TLine *line = FirstLine(PageAt(*doc, page), StoryBit(spMain));
        return GetViewOrigin(line->Box).y + doc->TwipsToPixelsY(line->Top) + 2;
    }
    int32_t TipWidth() { return Form().ThumbTipWindow()->width(); }
};

TEST_F(ThumbTipTest, ShowsThePageAndTheHeadingsInForce)
{
    const QString partOne = "Part One\n       Chapter A\n              Section A1";
    EXPECT_EQ(DragTo(PageMiddle(0)), "Page 1\n\nPart One");
    // Below both headings of page 2 the deeper one is in force, its parents above it.
    EXPECT_EQ(DragTo(PageMiddle(1)), "Page 2\n\n" + partOne);
    // A page without headings shows those in force before it.
    EXPECT_EQ(DragTo(PageMiddle(2)), "Page 3\n\n" + partOne);
    // Only the page's first heading lies above the centre: the deeper heading after it
    // follows, a heading of the same level ends the walk.
    EXPECT_EQ(DragTo(FirstLineTop(3)), "Page 4\n\nPart Two\n       Chapter B");
}

TEST_F(ThumbTipTest, NeverNarrowsDuringADragAndGoesWithIt)
{
    DragTo(PageMiddle(1));
    const int32_t wide = TipWidth();
    DragTo(PageMiddle(0));
    EXPECT_EQ(TipWidth(), wide);
    EXPECT_TRUE(Form().StateFlags & dfsThumbTip);

    ReleaseThumb();
    EXPECT_EQ(Form().ThumbTipWindow(), nullptr);
    EXPECT_FALSE(Form().StateFlags & dfsThumbTip);
    PressThumb();
    DragTo(FirstLineTop(3));
    EXPECT_LT(TipWidth(), wide) << "a new drag starts narrow again";
}

TEST_F(ScrollingTest, ASinglePageDocumentShowsNoThumbTip)
{
    MakeDocument(1);
    Form().VScrollBar->OnTrack();
    EXPECT_EQ(Form().ThumbTipWindow(), nullptr);
}
