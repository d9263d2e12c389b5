/*
 * Tests the hover-preview option bit; showing one now also needs an ungrabbed mouse and an active
 * window.
 */
#include "sideboard/HoverPreviews.h"

#include "foundation/TOptionsHolder.h"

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
