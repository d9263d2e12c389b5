#pragma once
// The lazy refresh of the interface: whatever changes something visible asks for a
// refresh, and the idle handler runs the main window's refresh once for all requests.
#include "platform/ServiceSlot.h"

// The main window's refresh. Optional: the null object, while there is no main window,
// refreshes nothing.
class UIUpdateRunner
{
public:
    virtual ~UIUpdateRunner() = default;
    virtual void UpdateUI() {}
};
ServiceSlot<UIUpdateRunner> &UIUpdateRunnerSlot();

void RequestUIUpdate();
// Refreshes at once.
void UpdateUINow();
// Refreshes at once when a refresh is pending.
void FlushUIUpdate();
