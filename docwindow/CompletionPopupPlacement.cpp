/*
 * Computes screen positions for the completion list and its button window.
 */
#include "docwindow/CompletionPopupPlacement.h"

#include <algorithm>

CompletionPopupPlace PlaceCompletionPopup(int textLeft, int lineTop, int lineBottom, QSize size,
                                          const QRect &workArea, std::optional<int> keptLeft)
{
    CompletionPopupPlace place;
    int left = keptLeft && *keptLeft < textLeft ? *keptLeft : textLeft;
    // The left limit is applied last, so a pop-up wider than the work area still shows its start.
    left = std::max(workArea.left(), std::min(left, workArea.right() + 1 - size.width()));
    // QRect::bottom() is one less than the true edge, hence the 1: with bottom 1079, a line ending
    // at 900 has room for a height of 180.
    place.Above = lineBottom + size.height() > workArea.bottom() + 1;
    const int top = place.Above ? std::max(workArea.top(), lineTop - size.height()) : lineBottom;
    place.Frame = QRect(QPoint(left, top), size);
    return place;
}

QPoint PlaceCompletionCompanion(const QRect &popup, QSize size, const QRect &workArea)
{
    const int right = popup.right() + 1;
    if (right + size.width() <= workArea.right() + 1)
        return {right, popup.top()};
    return {popup.left() - size.width(), popup.top()};
}
