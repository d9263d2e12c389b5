// The scroll bars of a document window on a real laid-out document: their ranges and
// positions follow the document, their moves scroll it, and moving near the end of a
// partly paginated document paginates on.
#include "ScrollingFixture.h"

#include <QScrollBar>

TEST_F(ScrollingTest, BarsFollowTheViewAndScrollIt)
{
    MakeDocument(4);
    QScrollBar &vertical = *Form().VScrollBar;
    QScrollBar &horizontal = *Form().HScrollBar;
    ASSERT_TRUE(vertical.isVisible());
    EXPECT_EQ(vertical.maximum(), doc->Extent.y - Form().TextArea.Height());
    EXPECT_EQ(horizontal.maximum(), doc->Extent.x - Form().TextArea.Width());

    doc->SetScrollPos({30, 700});
    EXPECT_EQ(vertical.value(), 700);
    EXPECT_EQ(horizontal.value(), 30);

    vertical.setValue(500);
    EXPECT_EQ(doc->ScrollPos(), (TPoint{30, 500}));
    horizontal.setValue(100);
    EXPECT_EQ(doc->ScrollPos(), (TPoint{100, 500}));
    EXPECT_EQ(commands.stamps, 2);
}

// A page click moves by 90 % of the text area (the thumb stays the text area's size);
// an arrow click by the line step of 16 pixels.
TEST_F(ScrollingTest, PageAndLineClicksMoveByTheirSteps)
{
    MakeDocument(4);
    QScrollBar &vertical = *Form().VScrollBar;
    const int32_t page = (Form().TextArea.Height() * 9 + 5) / 10;
    EXPECT_EQ(vertical.pageStep(), Form().TextArea.Height());
    vertical.setValue(1000);
    struct Case
    {
        QAbstractSlider::SliderAction action;
        int32_t moved;
    };
    for (const Case &c : {Case{QAbstractSlider::SliderPageStepAdd, page},
                          Case{QAbstractSlider::SliderPageStepSub, -page},
                          Case{QAbstractSlider::SliderSingleStepAdd, 16},
                          Case{QAbstractSlider::SliderSingleStepSub, -16}}) {
        SCOPED_TRACE(int(c.action));
        const int32_t before = ScrollY();
        vertical.triggerAction(c.action);
        EXPECT_EQ(ScrollY(), before + c.moved);
        EXPECT_EQ(vertical.value(), ScrollY());
    }
}

// Each move past 90 % of the range paginates on from page n to page n + n / 4 until the
// document is paginated to its end; moves before that point paginate nothing.
TEST_F(ScrollingTest, MovingNearTheEndPaginatesOn)
{
    struct Case
    {
        int32_t pages, paginated;
        std::vector<int32_t> counts;
    };
    for (const Case &c : {Case{5, 2, {3, 4, 5}}, Case{30, 8, {11, 14, 18, 23, 29, 30}}}) {
        SCOPED_TRACE(c.pages);
        MakeDocument(c.pages, c.paginated);
        const PageLayoutState &state = LayoutStateOf(*doc);
        ASSERT_EQ(state.PageCount(), c.paginated);
        QScrollBar &vertical = *Form().VScrollBar;
        vertical.setValue(vertical.maximum() * 8 / 10);
        EXPECT_EQ(state.PageCount(), c.paginated);

        std::vector<int32_t> counts;
        for (int round = 0; round < 10 && !state.Complete; ++round) {
            const int32_t range = vertical.maximum();
            vertical.setValue(range);
            counts.push_back(state.PageCount());
            if (!state.Complete)
                EXPECT_GT(vertical.maximum(), range);
        }
        EXPECT_EQ(counts, c.counts);
        EXPECT_TRUE(state.Complete);
        EXPECT_EQ(ScrollY(), vertical.value());
    }
}
