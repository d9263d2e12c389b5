// Auto-scroll while something is dragged near or past the edge of the text area: each
// step scrolls by 5/9 of the distance outside and moves the kept point outward by as
// much, so scrolling speeds up while the mouse stays outside.
#include "document/TDoc.h"
#include "docwindow/TDocForm.h"
#include "docwindow/mouse/MouseKeyState.h"
#include "docwindow/rulers/TRuler.h"
#include "foundation/InterfaceScale.h"
#include "platform/TickCount.h"
#include "platform/keyboard/KeyState.h"
#include "platform/keyboard/VirtualKeys.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTimer>

#include <cmath>
#include <limits>

namespace {

constexpr int32_t kAutoScrollTimer = 3;
constexpr int32_t AutoScrollMargin = 16; // pixels at 100 %
// The timer asks for 1 ms, but system timers fire no more often than every 10 ms and
// the scroll steps are sized for that rate; ticking every 10 ms keeps the speed.
constexpr int32_t kAutoScrollInterval = 10;
constexpr uint32_t kTextDragDelay = 200;  // ms before a text drag or shape move scrolls
constexpr int32_t kRulerScrollReach = 20; // pixels from the vertical ruler's ends

// v × 5 / 9 to the nearest integer, halves to even.
int32_t Damped(int32_t v)
{
    return static_cast<int32_t>(std::nearbyint(v * 5.0 / 9.0));
}

int16_t Saturated(int32_t v)
{
    return static_cast<int16_t>(std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
}

// Scrolls one axis by the damped distance of p outside [low, high) and moves p outward
// by as much.
void StepAxis(int32_t &p, int32_t low, int32_t high, int32_t &scroll)
{
    int32_t d = 0;
    if (p < low)
        d = -Damped(low - p);
    else if (p >= high)
        d = Damped(p - high);
    scroll += d;
    p += d;
}

// The text area less the auto-scroll margin on every side.
TRect InnerArea(const TRect &textArea)
{
    int32_t margin = AutoScrollMargin;
    ScaleByUIPercent(margin);
    TRect inner = textArea;
    InflateRectBy(inner, -margin);
    return inner;
}

} // namespace

bool TDocForm::AutoScrollRunning() const
{
    return autoScrollTimer_ != nullptr && autoScrollTimer_->isActive();
}

void TDocForm::StopAutoScroll()
{
    if (autoScrollTimer_ != nullptr)
        autoScrollTimer_->stop();
}

void TDocForm::CheckDragAutoScroll()
{
    const QPoint cursor = mapFromGlobal(QCursor::pos());
    CheckDragAutoScrollAt({cursor.x(), cursor.y()}, platform::IsKeyDown(platform::VK_CONTROL));
}

void TDocForm::CheckDragAutoScrollAt(TPoint client, bool ctrlDown)
{
    StopAutoScroll();
    const TRect inner = InnerArea(TextArea);
    bool inside = client.x >= inner.left && client.x < inner.right && client.y >= inner.top &&
                  client.y < inner.bottom;
    // A ruler drag scrolls only when the mouse leaves the ruler's ends; its point is kept
    // in the ruler's own pixels.
    if (Ruler->Dragging()) {
        client = {client.x - Ruler->x(), client.y - Ruler->y()};
        inside = client.x >= 0 && client.x < Ruler->width();
    } else if (VerRuler->Dragging()) {
        client = {client.x - VerRuler->x(), client.y - VerRuler->y()};
        inside = client.y >= 0 && client.y < VerRuler->height();
    }
    if (!inside) {
        if (autoScrollTimer_ == nullptr) {
            autoScrollTimer_ = new QTimer(this);
            connect(autoScrollTimer_, &QTimer::timeout, this,
                    [this] { WMTimer(kAutoScrollTimer); });
        }
        autoScrollTimer_->start(kAutoScrollInterval);
    }
    AutoScroll.X = Saturated(client.x);
    AutoScroll.Y = Saturated(client.y);
    AutoScroll.StartTick = platform::TickCount();
    AutoScroll.KeyFlags = MK_LBUTTON | (ctrlDown ? MK_CONTROL : 0u);
}

void TDocForm::WMTimer(int32_t timer)
{
    if (timer != kAutoScrollTimer || !IsLive())
        return;
    const TPoint current = doc_->ScrollPos();
    TPoint scroll = current;
    int32_t x = AutoScroll.X;
    int32_t y = AutoScroll.Y;
    const bool delayed = (StateFlags & (dfsDragDrop | dfsShapeMove)) != 0;
    TRuler *ruler = Ruler->Dragging() ? Ruler : VerRuler->Dragging() ? VerRuler : nullptr;
    if (ruler == Ruler) {
        StepAxis(x, 0, Ruler->width(), scroll.x);
    } else if (ruler != nullptr) {
        // Up only while the dragged line is near the top, down only near the bottom.
        const int32_t at = VerRuler->DragPosition();
        const int32_t h = VerRuler->height();
        if ((y < 0 && at < kRulerScrollReach) || (y >= h && at > h - kRulerScrollReach))
            StepAxis(y, 0, h, scroll.y);
    } else if (!delayed || platform::TickCount() - AutoScroll.StartTick >= kTextDragDelay) {
        const TRect inner = InnerArea(TextArea);
        StepAxis(x, inner.left, inner.right, scroll.x);
        StepAxis(y, inner.top, inner.bottom, scroll.y);
    }
    AutoScroll.X = Saturated(x);
    AutoScroll.Y = Saturated(y);
    doc_->ClampScrollPosition(scroll);
    if (scroll == current)
        return;
    CancelFeedback();
    doc_->SetScrollPos(scroll);
    // The drag goes on at the kept point, as if the mouse had moved there.
    const uint32_t startTick = AutoScroll.StartTick;
    const QPointF at(AutoScroll.X, AutoScroll.Y);
    const Qt::KeyboardModifiers modifiers =
        AutoScroll.KeyFlags & MK_CONTROL ? Qt::ControlModifier : Qt::NoModifier;
    QWidget *target = ruler != nullptr ? static_cast<QWidget *>(ruler) : this;
    QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     modifiers);
    QApplication::sendEvent(target, &move);
    AutoScroll.StartTick = startTick;
}
