#pragma once
// The application's idle handler: each time the event queue becomes empty it carries out
// the deferred requests of the main window, refreshes the interface once, and opens one
// document handed over by another instance.
#include "app/instance/TInstanceMessageHandler.h"

#include <cstdint>
#include <deque>
#include <functional>

// What the idle work asks of the program. An empty member answers "no" or does nothing.
struct TIdleWorkHooks
{
    std::function<bool()> mainWindowEnabled; // no modal dialog is up
    std::function<bool()> printing;          // a print run is in progress
    // The clipboard history takes the clipboard after it changed.
    std::function<void()> collectClipboard;
    std::function<void()> refreshAllDocumentWindows;
    // Shows the Revove Zedu's window as it was at the last close.
    std::function<void()> showRevoveZedu;
    // Opens a document through the document dispatcher; false when it did not open.
    std::function<bool(const WideString &fileName)> openFile;
    // Runs a command (printing and closing a handed-over document).
    std::function<void(int32_t commandId)> executeCommand;
    // Shows the carets that document windows deferred to this step.
    std::function<void()> showPendingCarets;
    // The temporary highlight, the selection-match search and the typing flash.
    std::function<void()> viewMarks;
    // Renders the outdated pictures of split windows once input has paused.
    std::function<void()> splitPanes;
    // The notifications and the update check; the tick of the first idle pass.
    std::function<void(int32_t firstIdleTick)> notifications;
};

class IdleWork
{
public:
    IdleWork(TIdleWorkHooks hooks, std::deque<TQueuedFile> &queuedFiles);

    // One idle pass; nothing while the program starts, ends or recovers from an error.
    void Run();
    // The tick of the first pass, 0 before it.
    int32_t FirstIdleTick() const { return firstIdleTick_; }

private:
    void OpenQueuedFile();

    TIdleWorkHooks hooks_;
    std::deque<TQueuedFile> &queuedFiles_;
    int32_t firstIdleTick_ = 0;
};
