#pragma once
// Backup copies of documents in the backup folder: their names with a time stamp, their
// grouping by document, and the making of a backup with the limits of the settings
// (removal of old backups, a maximum count per document, a minimum age of the newest).
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

class TDoc;

// Bits of the LoadSave options that concern backups.
enum : uint32_t
{
    lsBackupsOn = 0x10,
    lsBackupSubfolders = 0x20,
    lsAutoRemoveBackups = 0x4000,
};

// The backup settings of section "LoadSave".
struct TBackupSettings
{
    WideString Folder;                 // BackupFolder
    int32_t MaxFilesIndex = 5;         // Backup_MaxFiles
    int32_t MinDiffIndex = 2;          // Backup_MinDiff
    int32_t AutoRemoveAfterDays = 120; // Backup_AutoRemoveAfter
    uint32_t Options = 0;              // the LoadSave option bits
};

// The maximum number of backups per document; 0 for unlimited (the last entry).
int32_t BackupMaxFiles(int32_t index);
// The minimum age of the newest backup before another is made, in minutes.
int32_t BackupMinDiffMinutes(int32_t index);

// Flags of MakeBackupCopy.
enum : uint32_t
{
    bcIgnoreMinAge = 0x01,
    bcMoveFile = 0x02, // the file is a temporary copy made for the purpose
    bcEvenWhenOff = 0x04,
    bcCleanUpOnly = 0x08,  // no new backup, and no backup folder is created
    bcNameAfterFile = 0x10 // the existing file a Save As is about to overwrite
};

// name (without folder) with the stamp " YY-MM-DD hhmm" of file's last modification
// inserted before its extension.
WideString MakeBackupFileName(const WideString &name, const WideString &file);
// Splits a path into the path without its stamp and the stamp; false (both empty) when
// the name carries no valid stamp.
bool SplitBackupStamp(const WideString &path, WideString &withoutStamp, WideString &stamp);

struct TBackupGroup
{
    WideString Key;                // the full path of the backups without stamp
    std::vector<WideString> Files; // oldest first
};
// Groups the stamped files by their path without stamp, each group ordered by stamp;
// files without a valid stamp are left out.
std::vector<TBackupGroup> SortBackupFilesByStamp(const std::vector<WideString> &paths);

// The backups in the folder and its sub-folders, grouped by document.
std::vector<TBackupGroup> FindBackupGroups(const WideString &folder);
// Whether the folder or its sub-folders hold any file at all.
bool FolderHoldsFiles(const WideString &folder);
// Moves every backup in the folder to the trash and removes the sub-folders left empty;
// files without a backup stamp and the folder itself stay.
void TrashAllBackups(const WideString &folder);
// Deletes the backups of these groups, then the sub-folders left empty.
void DeleteBackupGroups(const WideString &folder, const std::vector<TBackupGroup> &groups);

// True when the backup was made or was not needed, false when it failed or the user
// cancelled. doc may be nullptr with bcCleanUpOnly; file is the file to back up, or empty
// for the document's own. Only files that carry a backup stamp are ever deleted, and
// the limits count only the backups of the same document.
bool MakeBackupCopy(TDoc *doc, const WideString &file, uint32_t flags,
                    const TBackupSettings &settings);
