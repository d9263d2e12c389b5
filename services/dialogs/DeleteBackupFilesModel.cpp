/*
 * Finds the backup groups of a folder once, at construction, and deletes those whose rows are
 * checked, matching rows to groups by position.
 */
#include "services/dialogs/DeleteBackupFilesModel.h"

#include "foundation/FolderPaths.h"

namespace {

constexpr char kNothingChecked[] =
    "Please specify documents whose backup files you want to delete.";

} // namespace

DeleteBackupFilesModel::DeleteBackupFilesModel(const WideString &folder)
    : folder_(IncludeTrailingBackslash(folder)), groups_(FindBackupGroups(folder))
{
}

std::vector<WideString> DeleteBackupFilesModel::Names() const
{
    std::vector<WideString> names;
    for (const TBackupGroup &group : groups_)
        names.push_back(group.Key.starts_with(folder_) ? group.Key.substr(folder_.size())
                                                       : group.Key);
    return names;
}

bool DeleteBackupFilesModel::Delete(const std::vector<bool> &checked,
                                    const DeleteBackupFilesQuestions &questions)
{
    std::vector<TBackupGroup> chosen;
    // checked runs parallel to Names(); the double bound ignores surplus ticks and treats missing
    // ones as unticked.
    for (size_t i = 0; i < groups_.size() && i < checked.size(); ++i)
        if (checked[i])
            chosen.push_back(groups_[i]);
    if (chosen.empty()) {
        questions.refuse(kNothingChecked);
        return false;
    }
    DeleteBackupGroups(folder_, chosen);
    return true;
}
