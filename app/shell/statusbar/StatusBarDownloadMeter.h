#pragma once
// The main window's status bar as the display of downloads that ask for it: a meter that
// shows while such a download runs, unless the status bar is hidden.
#include "forms/ProgressBarDisplay.h"
#include "foundation/archives/DownloadFile.h"

#include <QPointer>

class QProgressBar;
class QStatusBar;

class StatusBarDownloadMeter : public TStatusBarDownloadProgress
{
public:
    explicit StatusBarDownloadMeter(QStatusBar &statusBar);
    ~StatusBarDownloadMeter() override;

    void SetRange(int64_t maximum, int64_t position) override;
    void SetPosition(int64_t position) override;
    void End() override;

private:
    void ShowMeter(bool shown);

    QPointer<QStatusBar> statusBar_;
    QPointer<QProgressBar> meter_;
    ProgressBarDisplay display_;
};
