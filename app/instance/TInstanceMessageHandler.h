#pragma once
// The running instance's answers to second starts: queries about its state, and the
// documents they hand over, queued for the main window's idle work to open one by one.
#include "app/instance/InstanceChannel.h"
#include "platform/StringTypes.h"

#include <deque>
#include <functional>

struct TQueuedFile
{
    WideString fileName;
    uint32_t code = icOpenDocument; // icOpenDocument or icPrintDocument
};

// What the handler asks of the main window; an empty member answers false or does nothing.
struct TInstanceWindowHooks
{
    std::function<bool()> busy; // terminating, or recovering from an error
    std::function<bool()> isMinimized;
    std::function<void()> bringToFront;
    std::function<void()> minimize;
};

class TInstanceMessageHandler
{
public:
    // printMode: this instance was started to print files; factorySettings: "dls".
    TInstanceMessageHandler(TInstanceWindowHooks hooks, bool printMode, bool factorySettings);

    uint32_t Answer(uint32_t code, const AnsiString &payload);
    std::deque<TQueuedFile> &QueuedFiles() { return queuedFiles_; }
    const std::deque<TQueuedFile> &QueuedFiles() const { return queuedFiles_; }

private:
    TInstanceWindowHooks hooks_;
    bool printMode_;
    bool factorySettings_;
    std::deque<TQueuedFile> queuedFiles_;
};
