#pragma once
// Starting the program again: after exit, or after the user agreed to a restart that a
// configuration change needs.
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// There is no split administrator token here: the process already holds every right it
// can get, so nothing ever restarts elevated.
bool IsProcessElevated();

// Remembers the program and its rebuilt arguments to start at exit.
void ScheduleRestart(std::vector<WideString> arguments);
// The arguments of the restart scheduled, if any.
std::optional<std::vector<WideString>> ScheduledRestartArguments();
void CancelScheduledRestart();
// At exit: starts the scheduled program, if any, with an argument vector (no shell); a
// failure shows nothing.
void RunScheduledRestart();

struct RestartServices
{
    // OK and Cancel; true for OK.
    std::function<bool(const UserMessage &question)> confirm;
    // The running instances, this one included; unset counts as this one alone.
    std::function<int32_t()> countInstances;
    bool mainWindowClosing = false;
    std::vector<WideString> arguments; // the rebuilt command line
};
// Asks 2465 (unless the main window is closing), then 244 while other instances run;
// schedules the restart and returns true once this is the only instance.
bool AskRestartForConfigChange(const RestartServices &services);
