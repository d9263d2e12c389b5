/*
 * Runs one idle pass in a fixed order: clipboard, interface update, deferred requests, one queued
 * file, carets, then marks, panes and notifications. Requests arrive as shared pending flags, and
 * a step whose service is null is left out. Opening files and the last group wait until the main
 * window is enabled.
 */
#include "app/shell/IdleWork.h"

#include "app/core/ActivityClock.h"
#include "app/core/CommandIds.h"
#include "app/core/MainPendingFlags.h"
#include "app/core/UIUpdate.h"

#include <algorithm>

IdleWork::IdleWork(const TIdleWorkServices &services, std::deque<TQueuedFile> &queuedFiles)
    : services_(services), queuedFiles_(queuedFiles)
{
}

void IdleWork::Run()
{
    const TProgramRunFlags &run = ProgramRunFlags();
    if (run.Terminating || run.StartupPending || run.ErrorRecovery)
        return;
    // At least 1, because 0 means that no pass has run yet.
    if (firstIdleTick_ == 0)
        firstIdleTick_ = std::max(CurrentTick(), 1);
    IdleUpkeep *upkeep = services_.upkeep;
    if (upkeep)
        upkeep->CollectClipboard();
    TMainPendingFlags &pending = MainPendingFlags();
    // During a print run the flag stays set, so a later pass does the update.
    if (pending.UIUpdatePending && !(services_.window && services_.window->Printing()))
        UpdateUINow();
    if (pending.ShowRevoveZeduPending) {
        // Cleared before the call, so a request made during it is kept for the next pass.
        pending.ShowRevoveZeduPending = false;
        if (services_.requests)
            services_.requests->ShowRevoveZedu();
    }
    if (pending.RelayoutDocumentsPending) {
        pending.RelayoutDocumentsPending = false;
        if (services_.requests)
            services_.requests->RefreshAllDocumentWindows();
    }
    const bool enabled = services_.window && services_.window->MainWindowEnabled();
    if (enabled)
        pending.ProgressShown = false;
    // The flag stops a pass in a nested event loop from opening a second file while the first is
    // still opening.
    if (enabled && !pending.OpeningQueuedFile && !queuedFiles_.empty())
        OpenQueuedFile();
    if (upkeep)
        upkeep->ShowPendingCarets();
    if (enabled && upkeep) {
        upkeep->ViewMarks();
        upkeep->SplitPanes();
        upkeep->Notifications(firstIdleTick_);
    }
}

void IdleWork::OpenQueuedFile()
{
    TMainPendingFlags &pending = MainPendingFlags();
    pending.OpeningQueuedFile = true;
    // The entry leaves the queue even when opening it fails, so that one bad file does
    // not block the others.
    const TQueuedFile file = queuedFiles_.front();
    queuedFiles_.pop_front();
    HandedOverDocuments *documents = services_.documents;
    // Printing and closing need a successful opening; otherwise the commands could reach another
    // active document.
    if (documents && documents->OpenFile(file.fileName) && file.code == icPrintDocument) {
        documents->ExecuteCommand(kCmdPrintDocument);
        documents->ExecuteCommand(kCmdCloseActiveDocument);
    }
    pending.OpeningQueuedFile = false;
}
