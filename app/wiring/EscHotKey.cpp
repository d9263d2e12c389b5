/*
 * Filters the application's key presses and turns a plain Esc into a cancel request for a running
 * long operation. The key is swallowed only when HandleEscHotKey reports that it asked for a
 * cancel; otherwise it goes on to its receiver.
 */
#include "app/wiring/EscHotKey.h"

#include "docwindow/hotkeys/THotKeyManager.h"
#include "foundation/LongOperation.h"

#include <QCoreApplication>
#include <QKeyEvent>

EscHotKeyFilter::EscHotKeyFilter()
{
    QCoreApplication::instance()->installEventFilter(this);
}

EscHotKeyFilter::~EscHotKeyFilter()
{
    // The application object may already be gone at program end, so it is looked up again.
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool EscHotKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && HotKeyManagerExists() &&
        GetHotKeyManager().EscRegistered) {
        const auto &key = static_cast<const QKeyEvent &>(*event);
        // Esc with a modifier, such as Shift+Esc, is left alone.
        if (key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier && HandleEscHotKey())
            return true;
    }
    return QObject::eventFilter(watched, event);
}

bool HandleEscHotKey()
{
    if (!IsLongOperationRunning())
        return false;
    RequestLongOperationCancel();
    // Once unregistered, a second Esc passes through the filter as an ordinary key.
    if (HotKeyManagerExists())
        GetHotKeyManager().UnregisterEscHotKey();
    return true;
}
