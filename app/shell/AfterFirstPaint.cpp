/*
 * Watches a window for its first paint event, then runs the given work once from a zero-length
 * timer.
 */
#include "app/shell/AfterFirstPaint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

AfterFirstPaint::AfterFirstPaint(QWidget &window, std::function<void()> work)
    : QObject(&window), work_(std::move(work))
{
    window.installEventFilter(this);
}

bool AfterFirstPaint::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && work_) {
        watched->removeEventFilter(this);
        // Queued: the paint in progress is finished and shown first.
        QTimer::singleShot(0, this, [this] {
            // Moved to a local, so the work outlives this object if running it destroys the
            // window.
            const std::function<void()> work = std::move(work_);
            work_ = nullptr;
            work();
        });
    }
    return false;
}
