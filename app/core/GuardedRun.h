#pragma once
// Work started by the event loop (a command, a timer tick, an idle pass) runs through
// this guard: an exception never leaves it into the event loop, but goes to the
// application's exception handler, which the main window installs.
#include <exception>
#include <functional>

using TExceptionHandler = std::function<void(const std::exception &)>;

void SetApplicationExceptionHandler(TExceptionHandler handler);
void RunGuarded(const std::function<void()> &work);
