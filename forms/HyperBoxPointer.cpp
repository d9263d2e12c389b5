/*
 * Turns mouse positions and button events into hot-link, click and drag callbacks, with the layout
 * doing the hit testing. ButtonDown fixes the pressed link and the press point, MouseMove turns
 * that press into a drag once it passes the system threshold, and ButtonUp ends the drag or
 * reports a click. ButtonDown presses whatever link is already hot, so UpdateHotLink or MouseMove
 * has to run before it.
 */
#include "forms/HyperBoxPointer.h"

#include "foundation/SystemMetrics.h"

#include <algorithm>
#include <cstdlib>

void THyperBoxPointer::Invalidate() const
{
    if (OnInvalidate)
        OnInvalidate();
}

bool THyperBoxPointer::IsActive(int32_t link) const
{
    // Without this test, -1 would equal a PressedLink of -1 and "no link" would count as active.
    if (link < 0)
        return false;
    return link == PressedLink || (link == HotLink && (PressedLink < 0 || dragging_));
}

void THyperBoxPointer::UpdateHotLink(QPoint at)
{
    const int32_t link = layout_.LinkAt(at.x(), at.y());
    if (link == HotLink)
        return;
    HotLink = link;
    if (OnHotLinkChange)
        OnHotLinkChange();
    Invalidate();
}

Qt::CursorShape THyperBoxPointer::MouseMove(QPoint at)
{
    UpdateHotLink(at);
    Qt::CursorShape cursor = Qt::ArrowCursor;
    if (PressedLink >= 0 && DragLinks && OnDragLink) {
        const TSystemMetrics &metrics = SystemMetrics();
        // Either axis is enough: with a dragWidth of 4, a press at x 10 becomes a drag at x 14 or
        // x 6.
        if (!dragging_ && (std::abs(at.x() - pressPoint_.x()) >= metrics.dragWidth ||
                           std::abs(at.y() - pressPoint_.y()) >= metrics.dragHeight)) {
            if (OnLinkClick && !Link(PressedLink).Passive) {
                // The click is reported before the drag starts, and the pressed link is then
                // looked up afresh at the press point, because an index is good only for the list
                // it was taken from.
                OnLinkClick(Link(PressedLink), at, false);
                PressedLink = layout_.LinkAt(pressPoint_.x(), pressPoint_.y());
                UpdateHotLink(at);
            }
            dragging_ = true;
        }
        if (dragging_) {
            OnDragLink(cursor);
            return cursor;
        }
    }
    if (HandCursor || OnGetLinkCursor) {
        // A pressed link decides the cursor even after the mouse has left it; a merely hot one
        // does so only when it is not passive.
        int32_t over = PressedLink;
        if (over < 0 && HotLink >= 0 && !Link(HotLink).Passive)
            over = HotLink;
        if (over >= 0)
            cursor = OnGetLinkCursor ? OnGetLinkCursor(Link(over).Number) : Qt::PointingHandCursor;
    }
    return cursor;
}

void THyperBoxPointer::ButtonDown(QPoint at)
{
    PressedLink = HotLink;
    pressPoint_ = at;
}

void THyperBoxPointer::ButtonUp(QPoint at)
{
    // A release that ends a drag is not a click as well.
    if (dragging_) {
        dragging_ = false;
        if (OnEndDrag)
            OnEndDrag();
    } else if (OnLinkClick && HotLink >= 0 && HotLink == PressedLink && !Link(HotLink).Passive)
        OnLinkClick(Link(HotLink), at, false);
    PressedLink = -1;
    UpdateHotLink(at);
    Invalidate();
}

void THyperBoxPointer::DoubleClick(QPoint at)
{
    if (OnLinkClick && HotLink >= 0)
        OnLinkClick(Link(HotLink), at, true);
    PressedLink = -1;
    UpdateHotLink(at);
    Invalidate();
}

void THyperBoxPointer::CancelMode()
{
    dragging_ = false;
    PressedLink = -1;
    HotLink = -1;
    Invalidate();
}

void THyperBoxPointer::MouseLeave()
{
    if (HotLink < 0)
        return;
    HotLink = -1;
    if (OnHotLinkChange)
        OnHotLinkChange();
    Invalidate();
}

bool THyperBoxPointer::DragScrollTick(int32_t y, int32_t height)
{
    int32_t &first = *layout_.TopLineRef;
    const int32_t lines = int32_t(layout_.Lines.size());
    const int32_t lineHeight = layout_.GetLineHeight();
    const int32_t visible = layout_.VisibleLines;
    const int32_t before = first;
    if (y < 0 && first >= 1)
        first = std::max(0, first - std::max(1, -y / lineHeight));
    else if (y > height && int64_t(first) + visible < lines)
        first = std::min(lines - visible, first + std::max(1, (y - height) / lineHeight));
    return first != before;
}
