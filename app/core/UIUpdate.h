#pragma once
// The lazy refresh of the interface: whatever changes something visible asks for a
// refresh, and the idle handler runs the main window's refresh once for all requests.
#include <functional>

// The main window installs its refresh; empty while there is none.
void SetUIUpdateRunner(std::function<void()> runner);

void RequestUIUpdate();
// Refreshes at once.
void UpdateUINow();
// Refreshes at once when a refresh is pending.
void FlushUIUpdate();
