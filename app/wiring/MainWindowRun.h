#pragma once
// The running instance's part of the program's life: the main window with its menus and
// command rules, the answers to second starts, and the message loop.
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <optional>

// Shows the main window and runs the message loop until it closes; the exit code.
// instanceFolder: where second starts find this instance (none: it answers nobody).
int RunMainWindow(const std::optional<AnsiString> &instanceFolder);

// A failure met while the program shows no window goes to the standard error.
void ReportWithoutWindow(const UserMessage &failure);
