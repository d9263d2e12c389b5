/*
 * Computes the dialog's top-left corner from plain rectangles and sizes, without touching a
 * window.
 */
#include "app/dialogs/ManualHyphenationPlacement.h"

QPoint ManualHyphenationTopLeft(const QRect &mainClient, const QSize &frame,
                                const std::optional<QPoint> &lastBottomLeft)
{
    // QRect's bottom edge is inclusive, hence the + 1: bottom 499 and height 200 give top 300.
    if (lastBottomLeft)
        return {lastBottomLeft->x(), lastBottomLeft->y() - frame.height() + 1};
    constexpr int kRaisePercent = 15;
    const QPoint centre = mainClient.center();
    return {centre.x() - frame.width() / 2,
            centre.y() - frame.height() / 2 - mainClient.height() * kRaisePercent / 100};
}
