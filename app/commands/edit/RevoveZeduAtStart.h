#pragma once
// The Revove Zedu's window comes back at start-up when it was shown as the program last
// closed: a bit of the view flags carries that from one run to the next.
#include <cstdint>

// View/Flags: the Revove Zedu's window was shown at the last close.
constexpr int32_t kViewFlagRevoveZeduShown = 0x10;

// Kept with the view options when every document closed at exit.
void RememberRevoveZeduWindow(bool shown);
// After the start-up documents: asks the idle work to show the window when the last run
// closed with it shown.
void RequestRevoveZeduAtStart();
// The idle step: the window is shown (command 6400) unless it is, takes its stored
// placement, and the document the start-up means to activate is activated again.
void ShowRevoveZeduAtStart();
