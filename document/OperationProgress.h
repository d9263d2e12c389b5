#pragma once
// The status bar's progress meter, run by undo and redo of long operations and reset by
// the operation dispatcher. Optional: the null object is OperationProgress itself, a
// meter that never runs.
#include "platform/ServiceSlot.h"

#include <cstdint>

class OperationProgress
{
public:
    virtual ~OperationProgress() = default;

    virtual bool ProgressRunning() const { return false; }
    // The caption is the catalogue text of captionId ("Undoing %s ...") with name for %s.
    virtual void BeginProgress(int32_t, int32_t, const char *) {}
    virtual void SetProgress(int32_t) {}
    virtual void EndProgress() {}
    virtual void ResetStatusBar() {}
};

ServiceSlot<OperationProgress> &OperationProgressSlot();
OperationProgress &GetOperationProgress();
