#pragma once
// The settings file written at the end of a run: every option the program holds, in one
// pass into a new file that replaces the old one as a whole (the values read at start-up
// come from the store that the start-up opened).
#include "platform/Status.h"
#include "platform/StringTypes.h"

struct TMainWindowPlacement;
struct TScreenLayout;

// The version this release writes as "LastRunVer".
constexpr int32_t kThisVersionNumber = 40403007;

// Writes the settings into the file at path. A failure leaves the old file as it was.
Status SaveProgramSettings(const WideString &path, const TMainWindowPlacement &placement,
                           const TScreenLayout &screens);
