/*
 * Decides the program's location once, then resolves each folder kind from it on first request,
 * creates the folder and caches its path in one shared state. The hidden and public folders are
 * built on the common data folder and the spell-check folder on the user data folder, so resolving
 * one of these resolves its parent too. The path helpers further down build on the cached folders
 * or on the location.
 */
#include "foundation/ProgramFolders.h"

#include "embedded/UITextIds.h"
#include "foundation/FolderPaths.h"
#include "foundation/RemovableDrive.h"
#include "platform/SystemFolders.h"
#include "platform/Unicode.h"

#include <array>
#include <optional>

namespace {

constexpr int32_t kFolderKinds = 6;

struct FolderState
{
    // Empty until start-up sets it or the first GetProgramLocation call decides it.
    std::optional<ProgramLocation> location;
    WideString userDataSetting;
    // Indexed by folder kind; an empty string means not resolved yet.
    std::array<WideString, kFolderKinds> resolved;
};

FolderState &State()
{
    static FolderState state;
    return state;
}

WideString Wide(const AnsiString &utf8)
{
    return platform::Utf8ToWide(utf8);
}

WideString DocumentsFolder()
{
    return IncludeTrailingBackslash(Wide(platform::DocumentsFolder()));
}

// An application data folder + "Quillmar", the documents folder standing in when the
// system gives none.
WideString AppDataFolder(const AnsiString &systemFolder)
{
    WideString base =
        systemFolder.empty() ? DocumentsFolder() : IncludeTrailingBackslash(Wide(systemFolder));
    return base + u"Quillmar/";
}

WideString ResolveFolder(int32_t kind)
{
    const ProgramLocation &location = GetProgramLocation();
    bool portable = location.portableMode;
    switch (kind) {
    case kCommonDataFolder:
        return portable ? location.programFolder : AppDataFolder(platform::UserDataFolder());
    case kHiddenDataFolder:
        return GetProgramFolder(kCommonDataFolder) + u"Hidden/";
    case kPublicDataFolder:
        return GetProgramFolder(kCommonDataFolder) + u"Public/";
    case kUserAppDataFolder:
        return portable ? location.programFolder : AppDataFolder(platform::UserConfigFolder());
    case kUserDataFolder:
        if (portable)
            return location.programFolder;
        // The setting counts only if its folder exists at this moment. The answer is then cached,
        // so a folder that appears later is not noticed until the cached path is cleared.
        if (FolderExists(State().userDataSetting))
            return IncludeTrailingBackslash(State().userDataSetting);
        return IncludeTrailingBackslash(GetDefaultDocFolder({}));
    // Only kSpellcheckFolder gets here, because GetProgramFolder turns away kinds out of range.
    default:
        return GetProgramFolder(kUserDataFolder) + u"Spellcheck/";
    }
}

} // namespace

ProgramLocation DecideProgramLocation(const WideString &programPath,
                                      const platform::DriveDescription &drive,
                                      const WideString &programFilesFolder)
{
    ProgramLocation location;
    location.programPath = programPath;
    location.programFolder = ExtractFilePath(programPath);
    location.programDrive = Wide(drive.mountPoint);
    location.onRemovableDrive = DriveCountsAsRemovable(drive);
    // The trailing separator makes the prefix match whole folder names: with /usr as the prefix,
    // /usr/bin/ is inside but /usr2/bin/ is not. An empty prefix counts as not installed.
    bool installed =
        !programFilesFolder.empty() &&
        location.programFolder.starts_with(IncludeTrailingBackslash(programFilesFolder));
    // A removable drive makes the program portable whether or not the ini file exists or the
    // folder is inside the install prefix.
    location.portableMode = location.onRemovableDrive ||
                            (!installed && FileExists(location.programFolder + u"Quillmar.ini"));
    return location;
}

void SetProgramLocation(ProgramLocation location)
{
    State().location = std::move(location);
    // Every folder kind depends on the location, directly or through its parent, so all cached
    // paths go.
    State().resolved = {};
}

const ProgramLocation &GetProgramLocation()
{
    FolderState &state = State();
    if (!state.location) {
        AnsiString program = platform::ExecutablePath();
        state.location = DecideProgramLocation(Wide(program), platform::DescribeDriveOf(program),
                                               Wide(platform::InstallPrefix()));
    }
    return *state.location;
}

void SetUserDataFolderSetting(const WideString &folder)
{
    State().userDataSetting = folder;
    // Only these two kinds depend on the setting. The spell-check folder lies inside the user data
    // folder and would otherwise keep pointing into the old one.
    State().resolved[kUserDataFolder].clear();
    State().resolved[kSpellcheckFolder].clear();
}

const WideString &GetUserDataFolderSetting()
{
    return State().userDataSetting;
}

WideString GetProgramFolder(int32_t kind)
{
    if (kind < 0 || kind >= kFolderKinds)
        return {};
    // ResolveFolder may call back here for the parent kind. The reference survives that, since the
    // elements of the array do not move and the parent fills another one.
    WideString &folder = State().resolved[kind];
    if (folder.empty()) {
        folder = ResolveFolder(kind);
        ForceFolders(folder);
    }
    return folder;
}

WideString GetUserDataPath(const WideString &name)
{
    return GetProgramFolder(kUserDataFolder) + name;
}

WideString GetDefaultDocFolder(const WideString &text)
{
    return text.empty() ? DocumentsFolder() + u"Quillmar" : text;
}

WideString GetDefaultFolder(uint8_t kind)
{
    if (kind == 0)
        return GetProgramFolder(kUserDataFolder);
    if (kind == 5)
        return IncludeTrailingBackslash(Wide(platform::PicturesFolder()));
    return GetUserDataPath(u"Documents/");
}

WideString GetLanguagePackPath(const WideString &code)
{
    return GetUserDataPath(u"Lang/" + code + u".zip");
}

WideString GetDefaultTableTemplatePath()
{
    return GetUserDataPath(u"Default Table.rtf");
}

WideString ResolveUserDataPath(const WideString &path)
{
    return ExtractFilePath(path).empty() ? GetUserDataPath(path) : path;
}

WideString ResolveDataFilePath(const WideString &path)
{
    if (!ExtractFilePath(path).empty() && FileExists(path))
        return path;
    return GetUserDataPath(ExtractFileName(path));
}

Status RejectTrailingSlash(const WideString &fileName)
{
    if (!fileName.empty() && (fileName.back() == u'/' || fileName.back() == u'\\'))
        return Status::Fail(kTextThisFileLocationIsNotAllowed);
    return Status::Ok();
}

// Tries the longest remainder first. With the drive now at /media/new, a stored
// /media/old/docs/a.rtf is tried as /media/new/old/docs/a.rtf and then as /media/new/docs/a.rtf.
// When no candidate exists the path stays as it was.
void FixPortableDrive(WideString &path)
{
    const ProgramLocation &location = GetProgramLocation();
    if (!location.portableMode || path.empty() || path.front() != kPathDelimiter ||
        path.starts_with(location.programDrive + kPathDelimiter))
        return;
    // A path that still exists wins over a file of the same name on the program's drive.
    if (FileExists(path) || FolderExists(path))
        return;
    // The part that named the old mount point is unknown: drop leading folders one by one.
    for (size_t cut = path.find(kPathDelimiter, 1); cut != WideString::npos;
         cut = path.find(kPathDelimiter, cut + 1)) {
        WideString candidate = location.programDrive + path.substr(cut);
        if (FileExists(candidate) || FolderExists(candidate)) {
            path = candidate;
            return;
        }
    }
}
