#pragma once
// A progress bar control as the display of a download, which may report from a worker
// thread: every change reaches the bar on its own thread, and none after the bar is gone.
#include "foundation/archives/DownloadFile.h"

#include <QPointer>

class QProgressBar;

class ProgressBarDisplay : public TDownloadProgress
{
public:
    explicit ProgressBarDisplay(QProgressBar &bar);

    void SetRange(int64_t maximum, int64_t position) override;
    void SetPosition(int64_t position) override;

private:
    QPointer<QProgressBar> bar_;
};
