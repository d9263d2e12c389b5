#pragma once
// The "Delete Backup Files" dialog's rules: the documents that have backups in the backup
// folder, each once, and the deletion of the backups of those the user checked.
#include "files/BackupCopies.h"
#include "platform/StringTypes.h"

#include <functional>
#include <vector>

// What Delete tells the user, in the model's words; the view shows it.
struct DeleteBackupFilesQuestions
{
    // Why nothing was deleted: no document is checked.
    std::function<void(const AnsiString &refusal)> refuse;
};

class DeleteBackupFilesModel
{
public:
    explicit DeleteBackupFilesModel(const WideString &folder);

    // The documents' names as listed: their place in the backup folder, without stamp.
    std::vector<WideString> Names() const;
    // Deletes every backup of the checked rows; false (nothing deleted, the user told so)
    // when none is checked.
    bool Delete(const std::vector<bool> &checked, const DeleteBackupFilesQuestions &questions);

private:
    WideString folder_;
    std::vector<TBackupGroup> groups_;
};
