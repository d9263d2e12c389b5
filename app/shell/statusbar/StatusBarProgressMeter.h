#pragma once
// The main window's status bar as the meter of long operations (undo and redo of large
// edits, statistics, the word-frequency count): a caption and a meter while one runs,
// shown at once since the operation holds the user-interface thread. Nothing shows
// while the status bar is hidden.
#include "document/OperationProgress.h"

class StatusBarProgressMeter : public OperationProgress
{
public:
    bool ProgressRunning() const override { return running_; }
    void BeginProgress(int32_t maximum, int32_t captionId, const char *name) override;
    void SetProgress(int32_t position) override;
    void EndProgress() override;

private:
    bool running_ = false;
};
