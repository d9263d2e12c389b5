/*
 * Small queries about the application's state and a widget's screen position, plus one shared slot
 * for the owner of the open menu.
 */
#include "app/shell/toolbars/CommandBarContext.h"

#include "app/core/TCommandManager.h"
#include "app/shell/toolbars/TCommandBarButton.h"

#include <QApplication>
#include <QGuiApplication>

namespace command_bar {

QPointer<TCommandBarButton> &MenuOwner()
{
    // Returned by reference, so callers set and read the same slot; it turns null by itself when
    // the button is destroyed.
    static QPointer<TCommandBarButton> owner;
    return owner;
}

bool ApplicationActive()
{
    return QApplication::activeWindow() != nullptr ||
           QGuiApplication::applicationState() == Qt::ApplicationActive;
}

bool Customizing()
{
    return GetCommandManager().CustomizingToolbars();
}

QRect ScreenRect(const QWidget &w)
{
    return QRect(w.mapToGlobal(QPoint(0, 0)), w.size());
}

} // namespace command_bar
