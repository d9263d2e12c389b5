#pragma once
// The "Backup Files" dialog's rules on a copy of the backup settings: which boxes are
// enabled, what a new maximum or a sub-folder toggle does to the backups already made
// (asked first), and the change of the backup folder, which takes effect at once.
#include "files/BackupCopies.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <functional>

struct TLoadSaveOptions;

// The choice of the "Changing Backup Folder" question.
enum TFolderChangeChoice : int32_t
{
    fcIgnore = 0,
    fcCopy = 1,
    fcMove = 2,
};

// The backup part of the LoadSave options, and back.
TBackupSettings BackupSettingsOf(const TLoadSaveOptions &options);
void StoreBackupSettings(const TBackupSettings &settings, TLoadSaveOptions &options);

// What the rules ask the user, in the model's words; the view shows it.
struct BackupFilesQuestions
{
    // Yes or No before backups are removed or a folder holding files becomes the backup
    // folder; true for Yes.
    std::function<bool(const AnsiString &question)> confirm;
    // What to do with the current folder's files (choice and overwrite in and out); false
    // when cancelled.
    std::function<bool(int32_t &choice, bool &overwrite)> moveFiles;
};

class BackupFilesModel
{
public:
    explicit BackupFilesModel(const TBackupSettings &settings);

    const TBackupSettings &Settings() const { return settings_; }

    bool BackupsOn() const { return Has(lsBackupsOn); }
    void SetBackupsOn(bool on) { Set(lsBackupsOn, on); }
    bool IntervalEnabled() const { return BackupsOn(); }
    void SetIntervalIndex(int32_t index) { settings_.MinDiffIndex = index; }

    bool Subfolders() const { return Has(lsBackupSubfolders); }
    bool SubfoldersEnabled() const;
    // Toggling while the folder holds files asks first: Yes removes every backup, No keeps
    // the option. False when the option stayed.
    bool ToggleSubfolders(const BackupFilesQuestions &questions);

    // A larger maximum (or any, while the folder is empty) is stored; "1" with sub-folders
    // asks as a sub-folder toggle does; a smaller one asks, then cuts every document's
    // backups to it. False when the maximum stayed.
    bool ChooseMaxFiles(int32_t index, const BackupFilesQuestions &questions);

    bool AutoRemove() const { return Has(lsAutoRemoveBackups); }
    void SetAutoRemove(bool on) { Set(lsAutoRemoveBackups, on); }
    bool AutoRemoveEnabled() const { return AutoRemove(); }
    // The day count as typed; OK is refused while it is not 1-3650 and removal is on.
    void SetAutoRemoveText(const AnsiString &days);
    bool OkAllowed() const;

    // The backup folder changes at once: a folder holding files asks first, and the
    // current folder's files are ignored, copied or moved as the question answers. False
    // when nothing changed.
    bool ChangeFolder(const WideString &folder, const BackupFilesQuestions &questions);
    // After a folder change the Cancel button reads "Close".
    bool FolderChanged() const { return folderChanged_; }

private:
    bool Has(uint32_t bit) const { return (settings_.Options & bit) != 0; }
    void Set(uint32_t bit, bool on);
    bool AskToRemoveAll(const BackupFilesQuestions &questions);

    TBackupSettings settings_;
    bool daysValid_ = true;
    bool folderChanged_ = false;
};
