/*
 * Clamps 64-bit progress figures to the int range of the bar and passes each change to the bar's
 * thread, at once when already on it, through its event loop otherwise.
 */
#include "forms/ProgressBarDisplay.h"

#include <QMetaObject>
#include <QProgressBar>

#include <algorithm>
#include <limits>

namespace {

int ToBarValue(int64_t value)
{
    // A value of 3,000,000,000 shows as 2,147,483,647, and a negative one as 0.
    return static_cast<int>(std::clamp<int64_t>(value, 0, std::numeric_limits<int>::max()));
}

} // namespace

ProgressBarDisplay::ProgressBarDisplay(QProgressBar &bar) : bar_(&bar) {}

void ProgressBarDisplay::SetRange(int64_t maximum, int64_t position)
{
    QPointer<QProgressBar> bar = bar_;
    if (bar)
        QMetaObject::invokeMethod(bar, [bar, maximum, position] {
            // Tested again because the call may run later than it was made.
            if (bar) {
                bar->setRange(0, ToBarValue(maximum));
                bar->setValue(ToBarValue(position));
            }
        });
}

void ProgressBarDisplay::SetPosition(int64_t position)
{
    QPointer<QProgressBar> bar = bar_;
    if (bar)
        QMetaObject::invokeMethod(bar, [bar, position] {
            if (bar)
                bar->setValue(ToBarValue(position));
        });
}
