/*
 * Converts by left, top, width and height, because QRect's own right() is left + width - 1, an
 * inclusive edge.
 */
#pragma once
// The shared rectangle type from Qt's.
#include "platform/PixelGeometry.h"

#include <QRect>

inline TRect RectFromQt(const QRect &rect)
{
    return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

inline QRect RectToQt(const TRect &rect)
{
    return {rect.left, rect.top, rect.Width(), rect.Height()};
}
