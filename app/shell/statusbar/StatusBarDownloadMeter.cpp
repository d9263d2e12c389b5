/*
 * Adds a hidden progress bar to the status bar; SetRange reveals it for a download, SetPosition
 * moves it through display_, and End hides it again.
 */
#include "app/shell/statusbar/StatusBarDownloadMeter.h"

#include <QMetaObject>
#include <QProgressBar>
#include <QStatusBar>

namespace {

QProgressBar &NewMeter(QStatusBar &statusBar)
{
    auto *meter = new QProgressBar(&statusBar);
    meter->setTextVisible(false);
    meter->hide();
    statusBar.addPermanentWidget(meter);
    return *meter;
}

} // namespace

StatusBarDownloadMeter::StatusBarDownloadMeter(QStatusBar &statusBar)
    : statusBar_(&statusBar), meter_(&NewMeter(statusBar)), display_(*meter_)
{
}

StatusBarDownloadMeter::~StatusBarDownloadMeter()
{
    // The status bar may already have deleted its child; meter_ is then null and the delete does
    // nothing.
    delete meter_.data();
}

void StatusBarDownloadMeter::ShowMeter(bool shown)
{
    QPointer<QProgressBar> meter = meter_;
    QPointer<QStatusBar> statusBar = statusBar_;
    if (meter)
        QMetaObject::invokeMethod(meter, [meter, statusBar, shown] {
            // This runs in the meter's thread, perhaps later, so both widgets are checked again
            // here.
            if (meter && statusBar)
                meter->setVisible(shown && !statusBar->isHidden());
        });
}

void StatusBarDownloadMeter::SetRange(int64_t maximum, int64_t position)
{
    display_.SetRange(maximum, position);
    ShowMeter(true);
}

void StatusBarDownloadMeter::SetPosition(int64_t position)
{
    display_.SetPosition(position);
}

void StatusBarDownloadMeter::End()
{
    ShowMeter(false);
}
