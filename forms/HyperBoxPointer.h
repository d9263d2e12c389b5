#pragma once
// The hyper box's mouse, without a window: the link under the mouse, the link pressed,
// clicks, double clicks, the drag of a link and its auto-scroll ticks. Links are indices
// into the layout's list, -1 for none.
#include "forms/HyperBoxLayout.h"

#include <QPoint>

#include <functional>

class THyperBoxPointer
{
public:
    static constexpr int32_t kDragScrollMs = 200;

    explicit THyperBoxPointer(THyperBoxLayout &layout) : layout_(layout) {}

    int32_t HotLink = -1;
    int32_t PressedLink = -1;
    bool DragLinks = false;
    bool HandCursor = false;

    std::function<void(const THyperBoxHLink &, QPoint, bool doubleClick)> OnLinkClick;
    std::function<Qt::CursorShape(int32_t number)> OnGetLinkCursor;
    std::function<void()> OnHotLinkChange;
    std::function<void(Qt::CursorShape &)> OnDragLink;
    std::function<void()> OnEndDrag;
    std::function<void()> OnInvalidate;

    bool Dragging() const { return dragging_; }
    // A link is drawn active (underlined, hot colour) while pressed, or while under the
    // mouse with nothing else pressed or during a drag.
    bool IsActive(int32_t link) const;

    void UpdateHotLink(QPoint at);
    // Returns the cursor to show.
    Qt::CursorShape MouseMove(QPoint at);
    void ButtonDown(QPoint at);
    void ButtonUp(QPoint at);
    void DoubleClick(QPoint at);
    void CancelMode();
    void MouseLeave();
    // Hot and pressed links forgotten before the text changes.
    bool HoldsLink() const { return HotLink >= 0 || PressedLink >= 0; }
    // One tick of the drag timer with the mouse at y in a box of the height: scrolls
    // toward the mouse when it is above or below the box; true when it scrolled.
    bool DragScrollTick(int32_t y, int32_t height);

private:
    const THyperBoxHLink &Link(int32_t i) const { return layout_.Links[size_t(i)]; }
    void Invalidate() const;

    THyperBoxLayout &layout_;
    QPoint pressPoint_;
    bool dragging_ = false;
};
