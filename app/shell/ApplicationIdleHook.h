#pragma once
// The one application idle hook: runs a handler each time the event loop of the
// user-interface thread has emptied its queue and is about to wait. A handler that opens
// a nested loop (a message box) is not entered again from it.
#include <QObject>

#include <functional>

class ApplicationIdleHook : public QObject
{
public:
    explicit ApplicationIdleHook(std::function<void()> handler, QObject *parent = nullptr);

private:
    void QueueEmptied();

    std::function<void()> handler_;
    bool running_ = false;
};
