/*
 * Calls a handler whenever the event dispatcher reports that it is about to block.
 */
#include "app/shell/ApplicationIdleHook.h"

#include <QAbstractEventDispatcher>
#include <QThread>

ApplicationIdleHook::ApplicationIdleHook(std::function<void()> handler, QObject *parent)
    : QObject(parent), handler_(std::move(handler))
{
    // The dispatcher is that of this object's own thread, which must already have one when the
    // hook is made.
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(thread());
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
            &ApplicationIdleHook::QueueEmptied);
}

void ApplicationIdleHook::QueueEmptied()
{
    if (running_ || !handler_)
        return;
    running_ = true;
    handler_();
    running_ = false;
}
