#pragma once
// The relocatable form in which settings store paths: "%" + the rest for a path inside the
// user data folder, "%%" + the rest after the drive for a path on the program's own
// removable drive (which may be mounted elsewhere next time).
#include "platform/StringTypes.h"

WideString EncodeDataPath(const WideString &path);
WideString DecodeDataPath(const WideString &text);

// Set by the installer while it writes a settings file for a new installation elsewhere:
// paths on the program's drive are then not stored in the "%%" form.
void SetWritingSettingsForNewInstallation(bool writing);
