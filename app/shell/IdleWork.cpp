#include "app/shell/IdleWork.h"

#include "app/core/ActivityClock.h"
#include "app/core/CommandIds.h"
#include "app/core/HookCall.h"
#include "app/core/MainPendingFlags.h"
#include "app/core/UIUpdate.h"

#include <algorithm>

IdleWork::IdleWork(TIdleWorkHooks hooks, std::deque<TQueuedFile> &queuedFiles)
    : hooks_(std::move(hooks)), queuedFiles_(queuedFiles)
{
}

void IdleWork::Run()
{
    const TProgramRunFlags &run = ProgramRunFlags();
    if (run.Terminating || run.StartupPending || run.ErrorRecovery)
        return;
    if (firstIdleTick_ == 0)
        firstIdleTick_ = std::max(CurrentTick(), 1);
    CallHook(hooks_.collectClipboard);
    TMainPendingFlags &pending = MainPendingFlags();
    if (pending.UIUpdatePending && !CallHook(hooks_.printing))
        UpdateUINow();
    if (pending.ShowRevoveZeduPending) {
        pending.ShowRevoveZeduPending = false;
        CallHook(hooks_.showRevoveZedu);
    }
    if (pending.RelayoutDocumentsPending) {
        pending.RelayoutDocumentsPending = false;
        CallHook(hooks_.refreshAllDocumentWindows);
    }
    const bool enabled = CallHook(hooks_.mainWindowEnabled);
    if (enabled)
        pending.ProgressShown = false;
    if (enabled && !pending.OpeningQueuedFile && !queuedFiles_.empty())
        OpenQueuedFile();
    CallHook(hooks_.showPendingCarets);
    if (enabled) {
        CallHook(hooks_.viewMarks);
        CallHook(hooks_.splitPanes);
        CallHook(hooks_.notifications, firstIdleTick_);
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
    if (CallHook(hooks_.openFile, file.fileName) && file.code == icPrintDocument) {
        CallHook(hooks_.executeCommand, kCmdPrintDocument);
        CallHook(hooks_.executeCommand, kCmdCloseActiveDocument);
    }
    pending.OpeningQueuedFile = false;
}
