#pragma once
// The first start-up routine: the program's location and portable mode, the system data
// file (which sets the interface scale) and the desktop's interface sizes scaled by that
// scale. Runs before any window exists, with the QApplication made.
#include "foundation/SystemMetrics.h"

// The desktop's sizes as the style and the system fonts give them, unscaled.
TSystemMetrics ReadSystemMetrics();

void WindowsStartUp();
