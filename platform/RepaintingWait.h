#pragma once
// A long piece of work started from the application's thread runs on a thread of its
// own while the application's thread waits in a local event loop that repaints windows
// but takes no user input, so nothing else can start meanwhile. Called from any other
// thread, or without an application, the work simply runs.
#include <functional>

namespace platform {

void RunWhileRepainting(const std::function<void()> &work);

} // namespace platform
