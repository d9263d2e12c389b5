// The scroll bars of a document window on a real laid-out document: their ranges and
// positions follow the document, clicks on their parts scroll it, moving near the end of
// a partly paginated document paginates on, and the vertical bar's browse buttons, hints
// and pop-up menus reach the commands.
#include "ScrollingFixture.h"

#include "forms/TScrollBarEx.h"

#include <QContextMenuEvent>
#include <QTest>

namespace {

// A point inside a part of a bar, a pixel from the part's start (or, at the end, its
// last pixel).
QPoint PointIn(const TScrollBarEx &bar, uint8_t part, bool atEnd = false)
{
    const TRect &r = bar.PartRects[part];
    return atEnd ? QPoint(r.right - 2, r.bottom - 2) : QPoint(r.left + 1, r.top + 1);
}

void Click(TScrollBarEx &bar, const QPoint &at)
{
    QTest::mousePress(&bar, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, at);
}

} // namespace

TEST_F(ScrollingTest, BarsFollowTheViewAndScrollIt)
{
    MakeDocument(4);
    TScrollBarEx &vertical = *Form().VScrollBar;
    TScrollBarEx &horizontal = *Form().HScrollBar;
    ASSERT_TRUE(vertical.isVisible());
    // The last position shows the view's end at the text area's end.
    EXPECT_EQ(vertical.LastPosition(), doc->Extent.y - Form().TextArea.Height());
    EXPECT_EQ(horizontal.LastPosition(), doc->Extent.x - Form().TextArea.Width());
    EXPECT_EQ(vertical.SmallChange, 16);
    EXPECT_EQ(horizontal.SmallChange, 16);

    doc->SetScrollPos({30, 700});
    EXPECT_EQ(vertical.Position, 700);
    EXPECT_EQ(horizontal.Position, 30);
    EXPECT_EQ(commands.stamps, 0) << "showing the document's scroll scrolls nothing";

    vertical.SetPosition(500);
    EXPECT_EQ(doc->ScrollPos(), (TPoint{30, 500}));
    horizontal.SetPosition(100);
    EXPECT_EQ(doc->ScrollPos(), (TPoint{100, 500}));
    EXPECT_EQ(commands.stamps, 2);
}

// A click in the track moves by 90 % of the text area toward the mouse (the thumb stays
// the text area's size); an arrow click by the line step of 16 pixels. The caret stays.
TEST_F(ScrollingTest, PageAndLineClicksMoveByTheirSteps)
{
    MakeDocument(4);
    TScrollBarEx &vertical = *Form().VScrollBar;
    const int32_t page = (Form().TextArea.Height() * 9 + 5) / 10;
    EXPECT_EQ(vertical.PageSize, Form().TextArea.Height());
    doc->SetScrollPos({0, 1000});
    const TTextPos caret = doc->Caret;
    struct Case
    {
        const char *name;
        QPoint at;
        int32_t moved;
    };
    const Case cases[] = {{"track after the thumb", PointIn(vertical, kBarTrack, true), page},
                          {"track before the thumb", PointIn(vertical, kBarTrack), -page},
                          {"down arrow", PointIn(vertical, kBarSecondArrow), 16},
                          {"up arrow", PointIn(vertical, kBarFirstArrow), -16}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t before = ScrollY();
        Click(vertical, c.at);
        EXPECT_EQ(ScrollY(), before + c.moved);
        EXPECT_EQ(vertical.Position, ScrollY());
        EXPECT_TRUE(PosEqual(doc->Caret, caret));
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
        TScrollBarEx &vertical = *Form().VScrollBar;
        vertical.SetPosition(vertical.LastPosition() * 8 / 10);
        EXPECT_EQ(state.PageCount(), c.paginated);

        std::vector<int32_t> counts;
        for (int round = 0; round < 10 && !state.Complete; ++round) {
            const int32_t range = vertical.LastPosition();
            vertical.SetPosition(range);
            counts.push_back(state.PageCount());
            if (!state.Complete)
                EXPECT_GT(vertical.LastPosition(), range);
        }
        EXPECT_EQ(counts, c.counts);
        EXPECT_TRUE(state.Complete);
        EXPECT_EQ(ScrollY(), vertical.Position);
    }
}

// Previous, choose and next: each button runs its command when clicked, and its hint
// is that command's name with its hot key; the other parts have no hint.
TEST_F(ScrollingTest, BrowseButtonsRunTheirCommandsAndNameThemInHints)
{
    MakeDocument(4);
    TScrollBarEx &vertical = *Form().VScrollBar;
    ASSERT_TRUE(vertical.IsVisible(kBarFirstExtra));
    const struct
    {
        uint8_t part;
        int32_t command;
    } cases[] = {{kBarFirstExtra, kCmdBrowsePrevious},
                 {kBarMiddleExtra, kCmdSelectBrowseObject},
                 {kBarLastExtra, kCmdBrowseNext}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.part));
        commands.run.clear();
        Click(vertical, PointIn(vertical, c.part));
        EXPECT_EQ(commands.run, std::vector<int32_t>{c.command});
        EXPECT_EQ(vertical.OnHint(c.part), "name of " + std::to_string(c.command));
    }
    EXPECT_EQ(vertical.OnHint(kBarSecondArrow), "");
    EXPECT_EQ(vertical.OnHint(kNoBarPart), "");
}

TEST_F(ScrollingTest, EachBarOpensItsOwnPopupMenu)
{
    MakeDocument(4);
    Form().HScrollBar->show();
    for (TScrollBarEx *bar : {Form().VScrollBar, Form().HScrollBar}) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 3),
                                bar->mapToGlobal(QPoint(2, 3)));
        QApplication::sendEvent(bar, &event);
    }
    const QPoint v = Form().VScrollBar->mapToGlobal(QPoint(2, 3));
    const QPoint h = Form().HScrollBar->mapToGlobal(QPoint(2, 3));
    EXPECT_EQ(commands.popupMenus,
              (std::vector<std::string>{
                  "VSCRLBAR " + std::to_string(v.x()) + " " + std::to_string(v.y()),
                  "HSCRLBAR " + std::to_string(h.x()) + " " + std::to_string(h.y())}));
}
