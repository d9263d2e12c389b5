#include "docwindow/mouse/MiddleButtonScroll.h"

#include "document/TDoc.h"
#include "docwindow/TDocForm.h"

#include <QCursor>
#include <QTimer>

#include <cstdlib>

namespace {

// A step moves a twentieth of the distance.
constexpr int32_t kMiddleScrollDivisor = 20;
// The rate of the steps, as the drag auto-scroll (system timers tick every 10 ms).
constexpr int32_t kMiddleScrollInterval = 10;
constexpr uint8_t kFirstWheelCursor = 30; // WHLSCL00
// The cursor numbers of the rows up, level and down, and of the columns left, level and
// right.
constexpr uint8_t kUpRow = 0, kLevelRow = 3, kDownRow = 6;
constexpr uint8_t kLeftColumn = 0, kLevelColumn = 1, kRightColumn = 2;

} // namespace

int32_t MiddleScrollStep(int32_t distance)
{
    return std::abs(distance) > kMiddleScrollRest ? distance / kMiddleScrollDivisor : 0;
}

uint8_t MiddleScrollCursor(TPoint mouse, TPoint origin, bool horizontal)
{
    uint8_t row = kLevelRow;
    if (mouse.y < origin.y - kMiddleScrollRest)
        row = kUpRow;
    else if (mouse.y > origin.y + kMiddleScrollRest)
        row = kDownRow;
    uint8_t column = kLevelColumn;
    if (horizontal && mouse.x > origin.x + kMiddleScrollRest)
        column = kRightColumn;
    else if (horizontal && mouse.x < origin.x - kMiddleScrollRest)
        column = kLeftColumn;
    return uint8_t(kFirstWheelCursor + row + column);
}

void TDocForm::WMMButtonDown(int32_t x, int32_t y)
{
    if (!IsLive())
        return;
    WMCancelMode();
    setFocus(Qt::MouseFocusReason);
    HideCaret();
    StateFlags |= dfsMiddleScroll;
    grabMouse();
    DrawAutoScrollOrigin({x, y});
    if (!middleScrollTimer_) {
        middleScrollTimer_ = new QTimer(this);
        middleScrollTimer_->setInterval(kMiddleScrollInterval);
        connect(middleScrollTimer_, &QTimer::timeout, this, [this] { MiddleButtonScrollStep(); });
    }
    middleScrollTimer_->start();
    SetPointer(MiddleScrollCursor({x, y}, {x, y}, false));
}

void TDocForm::WMMButtonUp()
{
    if (!(StateFlags & dfsMiddleScroll))
        return;
    ScheduleShowCaret();
    WMCancelMode();
}

// The origin mark is taken off while the view scrolls under it and drawn again after.
void TDocForm::MiddleButtonScrollStep()
{
    if (!(StateFlags & dfsMiddleScroll) || !IsLive()) {
        if (middleScrollTimer_)
            middleScrollTimer_->stop();
        return;
    }
    const TPoint origin = autoScrollOrigin_;
    const QPoint mouse = mapFromGlobal(QCursor::pos());
    const TPoint scroll = doc_->ScrollPos();
    TPoint target{scroll.x + MiddleScrollStep(mouse.x() - origin.x),
                  scroll.y + MiddleScrollStep(mouse.y() - origin.y)};
    doc_->ClampScrollPosition(target);
    if (target == scroll)
        return;
    EraseAutoScrollOrigin();
    doc_->SetScrollPos(target);
    DrawAutoScrollOrigin(origin);
}

bool TDocForm::ViewScrollsSideways() const
{
    return doc_->Extent.x > TextArea.Width() && doc_->ZoomMode() == zmPercent;
}
