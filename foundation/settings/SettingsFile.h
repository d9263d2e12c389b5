#pragma once
// The main settings file and the program-wide store opened on it at start-up.
#include "foundation/settings/TSettingsStorage.h"
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <optional>

// The settings switches of the command line.
struct SettingsFileSwitches
{
    bool dontLoad = false;              // "dls": start without the settings file
    std::optional<WideString> fileName; // "sfn": the file to use
    bool dontSave = false;              // "dss": end without writing it
};

// The "sfn" file (a bare name placed in the settings folder, $XDG_CONFIG_HOME/Quillmar or
// the program's folder in portable mode), else "Quillmar.ini" there. The options are
// written to the same file.
WideString GetSettingsFilePath(const SettingsFileSwitches &switches);

// Opens the program-wide store for reading; without a file every setting takes its
// default. A file named by "sfn" that does not exist fails with 206 "Cannot open file".
Status OpenSettingsFile(const SettingsFileSwitches &switches);
// The program-wide store; a store of defaults until OpenSettingsFile.
TSettingsStorage &GetSettingsStore();
