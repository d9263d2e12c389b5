#pragma once
// Where the program keeps its files. One decision taken at start-up fixes everything:
// whether the program runs installed or in portable mode from its own folder (typically
// on a USB stick), in which case all its folders are inside the program's folder.
#include "platform/DriveInfo.h"
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <cstdint>

struct ProgramLocation
{
    WideString programPath;
    WideString programFolder; // with its trailing separator
    WideString programDrive;  // the mount point of the program's drive, no trailing separator
    bool onRemovableDrive = false;
    bool portableMode = false;
};

// Portable on a removable drive, or when a "Quillmar.ini" lies beside the program and the
// program folder is not inside the program files folder (the install prefix).
ProgramLocation DecideProgramLocation(const WideString &programPath,
                                      const platform::DriveDescription &drive,
                                      const WideString &programFilesFolder);

// Fixed for the run by start-up; decided for the running program when never set. Setting
// it forgets the folders resolved so far.
void SetProgramLocation(ProgramLocation location);
const ProgramLocation &GetProgramLocation();

// The folder recorded in the system data file as the user data folder; empty when none.
void SetUserDataFolderSetting(const WideString &folder);
const WideString &GetUserDataFolderSetting();

// Folder kinds: 0 common data, 1 hidden, 2 public, 3 per-user data, 4 user data folder,
// 5 spell-check folder. Resolved once, created when missing, with a trailing separator;
// another kind gives an empty path. A folder that cannot be created is returned all the same.
constexpr int32_t kCommonDataFolder = 0;
constexpr int32_t kHiddenDataFolder = 1;
constexpr int32_t kPublicDataFolder = 2;
constexpr int32_t kUserAppDataFolder = 3;
constexpr int32_t kUserDataFolder = 4;
constexpr int32_t kSpellcheckFolder = 5;
WideString GetProgramFolder(int32_t kind);

WideString GetUserDataPath(const WideString &name);
// The text when not empty, else the documents folder + "/Quillmar".
WideString GetDefaultDocFolder(const WideString &text);
// 0 the user data folder, 5 the pictures folder, any other "Documents/" in the user data folder.
WideString GetDefaultFolder(uint8_t kind);
WideString GetLanguagePackPath(const WideString &code);
WideString GetDefaultTableTemplatePath();
// A bare file name is placed in the user data folder; a path with a folder part is kept.
WideString ResolveUserDataPath(const WideString &path);
// A bare name, or a path that does not exist, becomes its file name in the user data folder.
WideString ResolveDataFilePath(const WideString &path);
// Fails with kTextThisFileLocationIsNotAllowed when the name ends with a separator.
Status RejectTrailingSlash(const WideString &fileName);
// Portable mode: a missing path is tried on the program's drive (the drive may be mounted
// elsewhere than when the path was stored) and taken when it exists there.
void FixPortableDrive(WideString &path);
