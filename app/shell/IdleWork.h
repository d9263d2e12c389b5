#pragma once
// The application's idle handler: each time the event queue becomes empty it carries out
// the deferred requests of the main window, refreshes the interface once, and opens one
// document handed over by another instance.
#include "app/instance/TInstanceMessageHandler.h"

#include <cstdint>
#include <deque>

// What the idle work asks of the program, one small interface per duty. A group left out
// (nullptr in TIdleWorkServices) answers "no" or does nothing, so a test implements only
// the groups it drives.

// The main window's state.
class IdleWindowState
{
public:
    virtual ~IdleWindowState() = default;
    virtual bool MainWindowEnabled() = 0; // no modal dialog is up
    virtual bool Printing() = 0;          // a print run is in progress
};

// The documents another instance handed over.
class HandedOverDocuments
{
public:
    virtual ~HandedOverDocuments() = default;
    // Opens a document through the document dispatcher; false when it did not open.
    virtual bool OpenFile(const WideString &fileName) = 0;
    // Runs a command (printing and closing a handed-over document).
    virtual void ExecuteCommand(int32_t commandId) = 0;
};

// The requests deferred to the idle pass.
class DeferredIdleRequests
{
public:
    virtual ~DeferredIdleRequests() = default;
    // Shows the Revove Zedu's window as it was at the last close.
    virtual void ShowRevoveZedu() = 0;
    virtual void RefreshAllDocumentWindows() = 0;
};

// The upkeep of every idle pass.
class IdleUpkeep
{
public:
    virtual ~IdleUpkeep() = default;
    // The clipboard history takes the clipboard after it changed.
    virtual void CollectClipboard() = 0;
    // Shows the carets that document windows deferred to this step.
    virtual void ShowPendingCarets() = 0;
    // The temporary highlight, the selection-match search and the typing flash.
    virtual void ViewMarks() = 0;
    // Renders the outdated pictures of split windows once input has paused.
    virtual void SplitPanes() = 0;
    // The notifications and the update check; the tick of the first idle pass.
    virtual void Notifications(int32_t firstIdleTick) = 0;
};

struct TIdleWorkServices
{
    IdleWindowState *window = nullptr;
    HandedOverDocuments *documents = nullptr;
    DeferredIdleRequests *requests = nullptr;
    IdleUpkeep *upkeep = nullptr;
};

class IdleWork
{
public:
    IdleWork(const TIdleWorkServices &services, std::deque<TQueuedFile> &queuedFiles);

    // One idle pass; nothing while the program starts, ends or recovers from an error.
    void Run();
    // The tick of the first pass, 0 before it.
    int32_t FirstIdleTick() const { return firstIdleTick_; }

private:
    void OpenQueuedFile();

    TIdleWorkServices services_;
    std::deque<TQueuedFile> &queuedFiles_;
    int32_t firstIdleTick_ = 0;
};
