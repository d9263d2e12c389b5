#pragma once
// The running instance's answers to second starts: queries about its state, and the
// documents they hand over, queued for the main window's idle work to open one by one.
#include "app/instance/InstanceChannel.h"
#include "platform/StringTypes.h"

#include <deque>

struct TQueuedFile
{
    WideString fileName;
    uint32_t code = icOpenDocument; // icOpenDocument or icPrintDocument
};

// What the handler asks of the main window.
class InstanceWindow
{
public:
    virtual ~InstanceWindow() = default;
    // Terminating, or recovering from an error: the instance answers no second start.
    virtual bool Busy() = 0;
    virtual bool IsMinimized() = 0;
    // Restored, raised and activated.
    virtual void BringToFront() = 0;
    virtual void Minimize() = 0;
};

class TInstanceMessageHandler
{
public:
    // window: nullptr without one (never busy nor minimized; its requests do nothing).
    // printMode: this instance was started to print files; factorySettings: "dls".
    TInstanceMessageHandler(InstanceWindow *window, bool printMode, bool factorySettings);

    uint32_t Answer(uint32_t code, const AnsiString &payload);
    std::deque<TQueuedFile> &QueuedFiles() { return queuedFiles_; }
    const std::deque<TQueuedFile> &QueuedFiles() const { return queuedFiles_; }

private:
    InstanceWindow *window_;
    bool printMode_;
    bool factorySettings_;
    std::deque<TQueuedFile> queuedFiles_;
};
