/*
 * Watches its own events for a lost activation or a cancel-mode message and then schedules its own
 * deletion, so it must be created with new and not deleted through a stale pointer.
 */
#include "forms/TPopupStayOnTopForm.h"

#include "platform/WindowMessage.h"

TPopupStayOnTopForm::TPopupStayOnTopForm(QWidget *owner)
    : TShadowedForm(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
{
}

bool TPopupStayOnTopForm::event(QEvent *event)
{
    // Released after the current event, never inside it.
    if (event->type() == QEvent::WindowDeactivate)
        deleteLater();
    bool handled = TShadowedForm::event(event);
    if (event->type() == platform::WindowMessageEvent::EventType() &&
        static_cast<platform::WindowMessageEvent *>(event)->message == platform::WM_CANCELMODE)
        deleteLater();
    return handled;
}
