/*
 * Tests the option bit first, then the mouse grab and active window, which can change between
 * calls.
 */
#include "sideboard/board/HoverPreviews.h"

#include "foundation/settings/TOptionsHolder.h"

#include <QApplication>
#include <QWidget>

bool HoverPreviewsOn()
{
    return (GetOptionsHolder().View.Flags & kViewFlagHoverPreviews) != 0;
}

bool HoverPreviewsAllowedNow()
{
    return HoverPreviewsOn() && !QWidget::mouseGrabber() && QApplication::activeWindow();
}
