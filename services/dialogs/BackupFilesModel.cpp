/*
 * Holds the backup settings while they are edited and asks the user before a change removes or
 * moves existing backups. BackupSettingsOf reads them from the options and StoreBackupSettings
 * writes them back; in between, the model works on its own copy. Removing and moving files happens
 * at once, however, during the change itself and not when the settings are stored. A method that
 * returns false has left its setting as it was.
 */
#include "services/dialogs/BackupFilesModel.h"

#include "foundation/FolderPaths.h"
#include "foundation/FolderTrees.h"
#include "foundation/settings/OptionRecords.h"

#include <charconv>

namespace {

constexpr char kRemoveAllQuestion[] =
    "Toggling this option will remove all current backup files.\rWould you like to proceed?";
constexpr char kRemoveExcessQuestion[] =
    "Quillmar is about to remove excess backup files.\rWould you like to proceed?";
constexpr char kFolderNotEmptyQuestion[] =
    "The new folder you specified for backup files is not empty.\r\rQuillmar requires a folder "
    "exclusively dedicated to its backups, and it should not contain files that are unrelated "
    "to the Quillmar own backup tool. Be careful: Quillmar may automatically remove old files "
    "from its backup folder if you have activated that option.\r\rDo you want to use the new "
    "folder anyway?";
constexpr int32_t kMinRemoveDays = 1;
constexpr int32_t kMaxRemoveDays = 3650;
// The flag bits this model may change in the options; StoreBackupSettings keeps the others.
constexpr uint32_t kBackupBits = lsBackupsOn | lsBackupSubfolders | lsAutoRemoveBackups;

// The maximum of an index as a count to compare; unlimited is the largest.
int32_t MaximumRank(int32_t index)
{
    const int32_t maximum = BackupMaxFiles(index);
    return maximum == 0 ? INT32_MAX : maximum;
}

} // namespace

TBackupSettings BackupSettingsOf(const TLoadSaveOptions &options)
{
    TBackupSettings settings;
    settings.Folder = options.BackupFolder;
    settings.MaxFilesIndex = options.Backup_MaxFiles;
    settings.MinDiffIndex = options.Backup_MinDiff;
    settings.AutoRemoveAfterDays = options.Backup_AutoRemoveAfter;
    settings.Options = static_cast<uint32_t>(options.Flags);
    return settings;
}

void StoreBackupSettings(const TBackupSettings &settings, TLoadSaveOptions &options)
{
    options.BackupFolder = settings.Folder;
    options.Backup_MaxFiles = settings.MaxFilesIndex;
    options.Backup_MinDiff = settings.MinDiffIndex;
    options.Backup_AutoRemoveAfter = settings.AutoRemoveAfterDays;
    // Options came with a copy of all flags, which may be out of date by now, so just the backup
    // bits are taken from it.
    options.Flags = static_cast<int32_t>((static_cast<uint32_t>(options.Flags) & ~kBackupBits) |
                                         (settings.Options & kBackupBits));
}

BackupFilesModel::BackupFilesModel(const TBackupSettings &settings) : settings_(settings) {}

void BackupFilesModel::Set(uint32_t bit, bool on)
{
    settings_.Options = on ? settings_.Options | bit : settings_.Options & ~bit;
}

bool BackupFilesModel::SubfoldersEnabled() const
{
    return BackupMaxFiles(settings_.MaxFilesIndex) != 1;
}

// True means the caller may go on: either there were no files, and nothing is asked, or the user
// agreed and they were handed to TrashAllBackups. After false the caller must not change its
// setting.
bool BackupFilesModel::AskToRemoveAll(const BackupFilesQuestions &questions)
{
    if (!FolderHoldsFiles(settings_.Folder))
        return true;
    if (!questions.confirm(kRemoveAllQuestion))
        return false;
    TrashAllBackups(settings_.Folder);
    return true;
}

bool BackupFilesModel::ToggleSubfolders(const BackupFilesQuestions &questions)
{
    if (!AskToRemoveAll(questions))
        return false;
    Set(lsBackupSubfolders, !Subfolders());
    return true;
}

bool BackupFilesModel::ChooseMaxFiles(int32_t index, const BackupFilesQuestions &questions)
{
    if (index == settings_.MaxFilesIndex)
        return false;
    // Going from unlimited to 10 compares INT32_MAX with 10 and is smaller; going from 10 to
    // unlimited is not, and is accepted without a question.
    const bool smaller = MaximumRank(index) < MaximumRank(settings_.MaxFilesIndex);
    if (smaller && FolderHoldsFiles(settings_.Folder)) {
        // A limit of one file switches the subfolders choice off (SubfoldersEnabled), so with
        // subfolders in use all backups go, not just the excess.
        if (BackupMaxFiles(index) == 1 && Subfolders()) {
            if (!AskToRemoveAll(questions))
                return false;
        } else {
            if (!questions.confirm(kRemoveExcessQuestion))
                return false;
            // The clean-up runs on a copy that has the new limit and no automatic removal, so this
            // pass is about the number of files and not their age.
            TBackupSettings cut = settings_;
            cut.MaxFilesIndex = index;
            cut.Options &= ~lsAutoRemoveBackups;
            MakeBackupCopy(nullptr, {}, bcCleanUpOnly, cut);
        }
    }
    settings_.MaxFilesIndex = index;
    return true;
}

void BackupFilesModel::SetAutoRemoveText(const AnsiString &days)
{
    int32_t value = 0;
    const auto [end, error] = std::from_chars(days.data(), days.data() + days.size(), value);
    // The whole text must be a number from 1 to 3650: "30" passes, while "", "30d", "0" and "4000"
    // do not. After a failure the last good value stays in the settings.
    daysValid_ = error == std::errc() && end == days.data() + days.size() &&
                 value >= kMinRemoveDays && value <= kMaxRemoveDays;
    if (daysValid_)
        settings_.AutoRemoveAfterDays = value;
}

bool BackupFilesModel::OkAllowed() const
{
    // A bad number of days matters only while automatic removal is on.
    return !AutoRemove() || daysValid_;
}

bool BackupFilesModel::ChangeFolder(const WideString &folder, const BackupFilesQuestions &questions)
{
    // Trailing backslashes are dropped on both sides, so the same folder written with and without
    // one does not count as a change.
    const WideString target = ExcludeTrailingBackslash(folder);
    const WideString current = ExcludeTrailingBackslash(settings_.Folder);
    if (target.empty() || target == current || !ForceFolders(target))
        return false;
    if (FolderHoldsFiles(target) && !questions.confirm(kFolderNotEmptyQuestion))
        return false;
    if (FolderHoldsFiles(current)) {
        int32_t choice = fcIgnore;
        bool overwrite = false;
        if (!questions.moveFiles(choice, overwrite))
            return false;
        // The setting changes only after the copy or move has succeeded; on failure the old folder
        // stays in use. With fcIgnore the old files stay where they are.
        if (choice != fcIgnore &&
            !CopyFolderTree(current, target, overwrite, choice == fcMove, nullptr))
            return false;
    }
    settings_.Folder = target;
    folderChanged_ = true;
    return true;
}
