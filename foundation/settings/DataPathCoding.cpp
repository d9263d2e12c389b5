/*
 * Swaps the start of a path for a marker and back, looking up the folders on each call, so a
 * stored path follows them when they move. Encoding tries the user data folder before the
 * removable drive and returns other paths unchanged.
 */
#include "foundation/settings/DataPathCoding.h"

#include "foundation/FolderPaths.h"
#include "foundation/ProgramFolders.h"

namespace {

bool writingForNewInstallation = false;

} // namespace

void SetWritingSettingsForNewInstallation(bool writing)
{
    writingForNewInstallation = writing;
}

// Paths compare case-sensitively: two names that differ by case are two files here.
WideString EncodeDataPath(const WideString &path)
{
    WideString userData = GetProgramFolder(kUserDataFolder);
    if (path.starts_with(userData))
        return u"%" + path.substr(userData.size());
    const ProgramLocation &location = GetProgramLocation();
    if (location.onRemovableDrive && !writingForNewInstallation &&
        path.starts_with(location.programDrive + kPathDelimiter))
        return u"%%" + path.substr(location.programDrive.size());
    return path;
}

WideString DecodeDataPath(const WideString &text)
{
    // The longer marker goes first, since "%%" also starts with "%".
    if (text.starts_with(u"%%"))
        return GetProgramLocation().programDrive + text.substr(2);
    if (text.starts_with(u"%"))
        return GetProgramFolder(kUserDataFolder) + text.substr(1);
    return text;
}
