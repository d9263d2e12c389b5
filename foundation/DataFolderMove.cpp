/*
 * Compares the current user data folder with the one chosen for the next run and, if they differ,
 * tries the change. CarryOutChange decides whether it is taken. Either way both settings end up
 * equal and are saved, so the same change is not offered again at the next start.
 */
#include "foundation/DataFolderMove.h"

#include "foundation/FolderTrees.h"
#include "foundation/ProgramFolders.h"
#include "foundation/settings/TSysData.h"
#include "platform/Unicode.h"

namespace {

enum FolderChoice : int32_t
{
    kIgnoreFiles = 0,
    kCopyFiles = 1,
    kMoveFiles = 2
};

// True when the change is to be taken.
bool CarryOutChange(const WideString &oldFolder, const WideString &newFolder,
                    const DataFolderMoveServices &services)
{
    if (services.countInstances && services.countInstances() != 0)
        return false;
    // With no former folder there are no files to bring along, so the change is taken without
    // asking.
    if (oldFolder.empty())
        return true;
    int32_t choice = kMoveFiles;
    bool overwrite = true;
    if (!services.askChange || !services.askChange(choice, overwrite, oldFolder, newFolder))
        return false;
    // The new folder is still taken; only the files stay behind.
    if (choice == kIgnoreFiles)
        return true;
    // The copy's result decides: if it fails, the old folder stays in use.
    return CopyFolderTree(GetDefaultDocFolder(oldFolder), GetDefaultDocFolder(newFolder), overwrite,
                          choice == kMoveFiles, services.askRetry);
}

} // namespace

Status CheckDataFolderMove(const DataFolderMoveServices &services)
{
    if (GetProgramLocation().portableMode)
        return Status::Ok();
    TSysData &data = GetSysData();
    AnsiString setting = data.GetItem(kSysItemUserDataFolder);
    // Set before the early returns, so that the current folder is known even when no change
    // follows.
    SetUserDataFolderSetting(platform::Utf8ToWide(setting));
    if (services.uninstalling)
        return Status::Ok();
    AnsiString next = data.GetItem(kSysItemNextUserDataFolder);
    if (next == setting)
        return Status::Ok();
    if (CarryOutChange(platform::Utf8ToWide(setting), platform::Utf8ToWide(next), services)) {
        setting = next;
        data.SetItem(kSysItemUserDataFolder, setting);
        SetUserDataFolderSetting(platform::Utf8ToWide(setting));
    }
    data.SetItem(kSysItemNextUserDataFolder, setting);
    return data.Save();
}
