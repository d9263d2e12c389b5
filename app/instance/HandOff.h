#pragma once
// A second start hands its documents to the running instance of the same user and ends.
#include "app/instance/CommandLine.h"
#include "app/instance/InstanceRegistry.h"

#include <optional>

struct THandOffTimings
{
    int pauseMs = 100;
    int handOffLockTries = 51; // about 5 s for another sender to finish
    int findTries = 31;        // about 3 s for a running instance to answer
    int answerTimeoutMs = 5000;
};

// The socket of the first instance that answers the query; nullopt when none does.
std::optional<AnsiString> FindInstanceWindow(const InstanceRegistry &registry, int answerTimeoutMs);
// The number of instances that accept a connection, asking them nothing.
int CountInstanceWindows(const InstanceRegistry &registry);

// True when a running instance took over this start: the caller then ends at once.
// alwaysNewWithoutDocuments: bit 14 of the setting "FlagsDOff".
bool HandOffToRunningInstance(const InstanceRegistry &registry, const TCommandLine &line,
                              bool alwaysNewWithoutDocuments, const THandOffTimings &timings = {});
