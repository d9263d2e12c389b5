/*
 * Hands out the shared test application and looks every 5 ms for a visible modal window to pass to
 * an action once.
 */
#include "TestApplication.h"

#include "tests/support/GuiApp.h"

#include <QTimer>
#include <QWidget>

QApplication &TestApplication()
{
    return EnsureGuiApp();
}

QTimer *OnNextModalWindow(std::function<void(QWidget *)> action)
{
    auto *timer = new QTimer(&TestApplication());
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action = std::move(action)] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        // Stopped before the action, which may run an event loop of its own where the timer would
        // fire again.
        timer->stop();
        timer->deleteLater();
        action(modal);
    });
    timer->start();
    return timer;
}
