// Auto-scroll while a drag nears or leaves the text area: when it runs, how far each
// step scrolls, the delay of text drags, the mouse moves it resends, and its end.
#include "ScrollingFixture.h"

#include "platform/TickCount.h"

#include <QMouseEvent>

namespace {

// The mouse moves the window receives: their point and whether Ctrl came with them.
class MoveRecorder : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseMove) {
            auto *move = static_cast<QMouseEvent *>(event);
            points.push_back({int32_t(move->position().x()), int32_t(move->position().y())});
            ctrl.push_back(move->modifiers() & Qt::ControlModifier);
        }
        return false;
    }
    std::vector<TPoint> points;
    std::vector<bool> ctrl;
};

} // namespace

class AutoScrollTest : public ScrollingTest
{
protected:
    void SetUp() override
    {
        MakeDocument(4);
        Form().installEventFilter(&moves);
    }
    const TRect &Area() { return Form().TextArea; }
    int32_t MiddleX() { return (Area().left + Area().right) / 2; }
    int32_t MiddleY() { return (Area().top + Area().bottom) / 2; }

    MoveRecorder moves;
};

// The timer runs while the point lies outside the text area less 16 pixels all round.
TEST_F(AutoScrollTest, RunsOnlyOutsideTheInnerArea)
{
    struct Case
    {
        TPoint point;
        bool runs;
    };
    for (const Case &c :
         {Case{{MiddleX(), MiddleY()}, false}, Case{{Area().left + 16, Area().top + 16}, false},
          Case{{Area().left + 15, MiddleY()}, true}, Case{{MiddleX(), Area().bottom - 16}, true},
          Case{{MiddleX(), Area().bottom + 40}, true},
          Case{{Area().right - 17, Area().bottom - 17}, false}}) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        Form().CheckDragAutoScrollAt(c.point, false);
        EXPECT_EQ(Form().AutoScrollRunning(), c.runs);
        EXPECT_EQ(Form().AutoScroll.X, c.point.x);
        EXPECT_EQ(Form().AutoScroll.Y, c.point.y);
    }
    Form().CheckDragAutoScrollAt({MiddleX(), Area().bottom + 40}, false);
    Form().WMCancelMode();
    EXPECT_FALSE(Form().AutoScrollRunning());
}

// 5/9 of the distance past the inner area per step, the kept point moving out as far.
TEST_F(AutoScrollTest, StepsSpeedUpWhileTheMouseStaysOutside)
{
    doc->SetScrollPos({30, 500});
    const int32_t innerBottom = Area().bottom - 16;
    Form().CheckDragAutoScrollAt({Area().left, innerBottom + 18}, true);
    std::vector<TPoint> scrolls;
    for (int step = 0; step < 3; ++step) {
        Form().WMTimer(3);
        scrolls.push_back(doc->ScrollPos());
    }
    // Left by 9 and 14 (then against the edge), down by 10, 16 and 24.
    EXPECT_EQ(scrolls, (std::vector<TPoint>{{21, 510}, {7, 526}, {0, 550}}));
    ASSERT_EQ(moves.points.size(), 3u);
    EXPECT_EQ(moves.points.back(), (TPoint{Form().AutoScroll.X, Form().AutoScroll.Y}));
    EXPECT_EQ(moves.points.back().y, innerBottom + 18 + 10 + 16 + 24);
    EXPECT_EQ(moves.ctrl, (std::vector<bool>{true, true, true}));
}

TEST_F(AutoScrollTest, TextDragsWaitBeforeScrolling)
{
    doc->SetScrollPos({0, 500});
    Form().StateFlags |= dfsDragDrop;
    Form().CheckDragAutoScrollAt({MiddleX(), Area().top}, false);
    Form().WMTimer(3);
    EXPECT_EQ(ScrollY(), 500);
    EXPECT_TRUE(moves.points.empty());

    const uint32_t started = platform::TickCount() - 250;
    Form().AutoScroll.StartTick = started;
    Form().WMTimer(3);
    EXPECT_EQ(ScrollY(), 500 - 9); // 5/9 of the 16-pixel margin
    EXPECT_EQ(Form().AutoScroll.StartTick, started) << "the resent move keeps the drag's start";
    Form().StateFlags &= ~dfsDragDrop;
}

// At the end of the document nothing scrolls and no move is resent, however long the
// mouse stays outside.
TEST_F(AutoScrollTest, StopsScrollingAtTheEnd)
{
    doc->SetScrollPos({0, doc->Extent.y});
    const int32_t end = ScrollY();
    Form().CheckDragAutoScrollAt({MiddleX(), Area().bottom + 100}, false);
    for (int step = 0; step < 40; ++step)
        Form().WMTimer(3);
    EXPECT_EQ(ScrollY(), end);
    EXPECT_TRUE(moves.points.empty());
    EXPECT_GT(Form().AutoScroll.Y, Area().bottom) << "the kept point never wraps round";
}
