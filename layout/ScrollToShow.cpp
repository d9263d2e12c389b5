/*
 * Computes a new scroll origin from a snapshot of the view and a target rectangle, without
 * touching the document. ScrollForCaret widens the caret's rectangle by mode through
 * CaretScrollRect, stops if that already shows, and otherwise hands it to ComputeScrollToShow,
 * which settles each axis separately and then limits the result to the extent.
 */
#include "layout/ScrollToShow.h"

#include "document/TDoc.h"

#include <algorithm>

namespace {

int32_t Percent(int32_t value, int32_t percent)
{
    return value * percent / 100;
}

int32_t HorizontalMargin(const ScrollView &view, int32_t mode)
{
    return mode == smWithMargin && !view.FitsTextWidth ? Percent(view.ClientWidth, 20) : 0;
}

int32_t ScrollX(const ScrollView &view, const TRect &rect, int32_t mode)
{
    const int32_t left = view.Origin.x;
    const int32_t right = left + view.ClientWidth;
    if (rect.left < left)
        return rect.left - HorizontalMargin(view, mode);
    if (rect.right > right) {
        // Scrolls just far enough to bring the right edge in: origin 0, width 800 and right edge
        // 950 give 150, or 310 with the 20 % margin. A rectangle as wide as the view or wider is
        // aligned at its left edge instead.
        if (rect.Width() < view.ClientWidth)
            return left + rect.right - right + HorizontalMargin(view, mode);
        return rect.left;
    }
    return left;
}

int32_t ScrollY(const ScrollView &view, const TRect &rect, int32_t mode)
{
    const int32_t top = view.Origin.y;
    const int32_t bottom = top + view.ClientHeight;
    if (rect.top < top)
        return rect.top;
    if (mode == smMiddle || mode == smNearTop) {
        // The distance from the view's top at which the rectangle's bottom should stand. For
        // smNearTop it is at least the rectangle's height, so its top isn't pushed out of view.
        const int32_t b = mode == smMiddle ? Percent(view.ClientHeight, 50)
                                           : std::max(Percent(view.ClientHeight, 5), rect.Height());
        // With top 1000 and height 600, smMiddle moves a bottom of 1450 to origin 1150; a bottom
        // at 1300 or higher up stays.
        return rect.bottom > top + b ? rect.bottom - b : top;
    }
    if (rect.bottom > bottom)
        return rect.Height() < view.ClientHeight ? top + rect.bottom - bottom : rect.top;
    return top;
}

// Discrete scrolling moves a third of the free height further.
int32_t KeepContext(const ScrollView &view, const TRect &rect, int32_t y)
{
    // Height left over beside the rectangle: 570 for a 30 pixel one in a 600 pixel view, so the
    // scroll goes 190 further. With none left, going further could only hide part of it.
    const int32_t free = view.ClientHeight - rect.Height();
    if (free <= 0)
        return y;
    if (y < view.Origin.y)
        return y - free / 3;
    if (rect.bottom >= view.Origin.y + view.ClientHeight)
        return y + free / 3;
    return y;
}

} // namespace

bool ViewContains(const ScrollView &view, const TRect &r)
{
    return r.left >= view.Origin.x && r.top >= view.Origin.y &&
           r.right <= view.Origin.x + view.ClientWidth &&
           r.bottom <= view.Origin.y + view.ClientHeight;
}

ScrollView ScrollViewOf(const TDoc &doc)
{
    // Without a window the client size stays 0.
    ScrollView view;
    view.Origin = doc.ScrollPos();
    if (const DocumentWindow *window = doc.Window()) {
        view.ClientWidth = window->ClientWidth();
        view.ClientHeight = window->ClientHeight();
    }
    view.Extent = doc.Extent;
    view.FitsTextWidth = doc.ZoomMode() == zmTextWidth;
    return view;
}

TPoint ComputeScrollToShow(const ScrollView &view, TRect rect, int32_t mode, bool mindToolbars)
{
    if (view.SpotlightFollowsCaret)
        return view.Origin;
    TPoint origin{ScrollX(view, rect, mode), 0};
    // Counting the covered strip as part of the rectangle makes the scroll clear the toolbars too.
    if (mindToolbars)
        rect.top -= view.ToolbarOverlap;
    origin.y = ScrollY(view, rect, mode);
    if (view.KeepContext)
        origin.y = KeepContext(view, rect, origin.y);
    origin.x = std::min(origin.x, view.Extent.x - view.ClientWidth);
    // The lower bound comes last, so a document of 400 in a view of 600 gives 0 and not -200.
    origin.y = std::max(0, std::min(origin.y, view.Extent.y - view.ClientHeight));
    return origin;
}

TRect CaretScrollRect(const ScrollView &view, const CaretScrollFacts &caret, int32_t mode)
{
    TRect r = caret.CaretRect;
    const int32_t h = caret.CaretHeight;
    // Six caret heights, but no more than the view has spare around the caret rectangle.
    const int32_t b = std::min(view.ClientHeight + r.top - r.bottom, 6 * h);
    switch (mode) {
    case smTwoHeights:
        r.top -= 2 * h;
        r.bottom += 2 * h;
        break;
    case smSixAbove:
        r.top -= b;
        break;
    case smSixBelow:
        r.bottom += b;
        break;
    case smMostAbove:
        r.top = r.bottom - view.ClientHeight;
        break;
    default:
        r.bottom += caret.PaddedBorderWidth + 4;
        break;
    }
    // The caret's whole line shows above the caret's bottom.
    const int32_t b2 = std::min(Percent(view.ClientHeight, 90), Percent(caret.LineAscent, 110));
    // Can only raise the top, so a mode that already asks for more keeps it.
    r.top = std::min(r.top, caret.CaretRect.bottom - b2);
    r.left -= std::min(Percent(view.ClientWidth, 90), caret.ListLabelWidth);
    // The overlap is taken off here, which is why ScrollForCaret passes false for mindToolbars.
    r.top -= view.ToolbarOverlap;
    return r;
}

bool ScrollForCaret(const ScrollView &view, const CaretScrollFacts &caret, int32_t mode,
                    TPoint &origin)
{
    const TRect r = CaretScrollRect(view, caret, mode);
    // The two positioning modes skip this test because they may move a caret that is already
    // visible. On false, origin is left untouched.
    if (mode != smMiddle && mode != smNearTop && ViewContains(view, r))
        return false;
    origin = ComputeScrollToShow(view, r, mode, false);
    return true;
}
