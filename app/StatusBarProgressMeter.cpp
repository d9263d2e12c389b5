/*
 * Shows the progress of an operation as a bar and a caption in the status bar. The object enters
 * itself in the operation progress slot, and one run goes from BeginProgress through SetProgress
 * to EndProgress.
 */
#include "app/StatusBarProgressMeter.h"

#include "foundation/TextArgs.h"
#include "foundation/UITextCatalogue.h"

#include <QProgressBar>
#include <QStatusBar>

#include <algorithm>

StatusBarProgressMeter::StatusBarProgressMeter(QStatusBar &statusBar)
    : statusBar_(&statusBar), meter_(new QProgressBar(&statusBar)),
      installed_(OperationProgressSlot(), *this)
{
    meter_->setTextVisible(false);
    meter_->hide();
    statusBar.addPermanentWidget(meter_);
}

StatusBarProgressMeter::~StatusBarProgressMeter()
{
    // A status bar destroyed earlier has already deleted the meter as its child; the pointer is
    // then null and the delete does nothing.
    delete meter_.data();
}

void StatusBarProgressMeter::BeginProgress(int32_t maximum, int32_t captionId, const char *name)
{
    running_ = true;
    if (!statusBar_ || !meter_ || statusBar_->isHidden())
        return;
    meter_->setRange(0, maximum);
    meter_->setValue(0);
    meter_->show();
    statusBar_->showMessage(QString::fromStdString(FillTextArgs(GetUIText(captionId), {name ? name : ""})));
    // Painted at once, as a busy operation may not return to the event loop soon.
    statusBar_->repaint();
}

void StatusBarProgressMeter::SetProgress(int32_t position)
{
    if (!running_ || !meter_ || meter_->isHidden())
        return;
    // With a maximum of 100, a position of 130 shows as 100, and a value already shown costs no
    // repaint.
    const int32_t clamped = std::clamp(position, meter_->minimum(), meter_->maximum());
    if (clamped != meter_->value()) {
        meter_->setValue(clamped);
        meter_->repaint();
    }
}

void StatusBarProgressMeter::EndProgress()
{
    running_ = false;
    if (!statusBar_ || !meter_)
        return;
    meter_->hide();
    statusBar_->clearMessage();
}
