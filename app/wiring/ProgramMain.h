#pragma once
// The life of the process: the ordered start-up routines, the single-instance decision
// and hand-off, then the shutdown and the clean-up routines in reverse order.
#include "foundation/StartUpRoutines.h"
#include "platform/StringTypes.h"

#include <string>
#include <vector>

class InstanceRegistry;

// The 24 start-up routines in order and the 10 clean-up routines in the order they are
// added (they run last first). Steps of modules not built yet are present and do nothing.
// Each routine that runs appends its name to log when log is given.
StartUpRoutines BuildProgramRoutines(const std::vector<WideString> &arguments,
                                     std::vector<std::string> *log = nullptr);

// The part of the start-up after the single-instance test: the settings file, the hand-off
// to a running instance (none without a registry), the hot keys and the language pack.
// False when this start ends here because a running instance took it over.
bool BecomeInstance(InstanceRegistry *registry);

// Runs the program: a second start hands its documents over and ends, the running
// instance shows the main window until it closes. Returns the process's exit code.
int ProgramMain(const std::vector<WideString> &arguments);
