/*
 * Builds the settings file of this run from the hot keys, a few general values and the window
 * placement, then saves it once. The general values carry the last run forward through the
 * settings store.
 */
#include "app/ProgramSettings.h"

#include "app/MainWindowPlacement.h"
#include "docwindow/THotKeyManager.h"
#include "foundation/SettingsFile.h"
#include "foundation/TIniFile.h"

namespace {

// Section "General": the hot keys select it and write theirs first.
void WriteGeneral(TIniFile &file)
{
    TSettingsStorage &read = GetSettingsStore();
    read.SelectSection("General");
    GetHotKeyManager().WriteSettings(file);
    file.WriteInteger("LastRunVer", kThisVersionNumber);
    // A stored count of 7 is written as 8, and a missing one as 1.
    file.WriteInteger("RunCount", read.ReadIntDef("RunCount", 0) + 1);
    file.WriteIntNonZero("FlagsDOff", read.ReadIntDef("FlagsDOff", 0));
}

} // namespace

Status SaveProgramSettings(const WideString &path, const TMainWindowPlacement &placement,
                           const TScreenLayout &screens)
{
    TIniFile file(path, true);
    WriteGeneral(file);
    WriteMainWindowPlacement(file, screens, placement);
    return file.Save();
}
