#pragma once
// The Options dialog and the settings commands joined to the program: "Change settings"
// and the spelling menu's "More Options..." open the dialog, and what the dialog needs of
// the running program (windows refreshed, downloads, restarts) is installed here.
#include "app/core/CommandIds.h"
#include "platform/StringTypes.h"

#include <optional>

void InstallOptionsDialogProgram(const std::optional<AnsiString> &instanceFolder);
void RemoveOptionsDialogProgram();

// The running instances of this user, this one included.
int32_t CountRunningInstances();

// In full screen, leaves it and enters it again, so that a changed set of elements it
// hides ("FS_GUI") takes effect; nothing otherwise.
void ReenterFullScreen();

bool SettingsCommandCarried(TCommandId id);
bool ExecuteSettingsCommand(TCommandId id);
