#pragma once
// The "Delete Backup Files" dialog: the view of DeleteBackupFilesModel.
#include "forms/TStdDlgForm.h"
#include "services/dialogs/DeleteBackupFilesModel.h"

class QListWidget;

class TDelBackupFilesForm : public TStdDlgForm
{
public:
    explicit TDelBackupFilesForm(const WideString &folder, QWidget *owner = nullptr);

    QListWidget *ChkLstBx;

    void ButtonClick(QObject *sender, int32_t index) override;

private:
    DeleteBackupFilesModel model_;
};

// True when backups were deleted.
bool ShowDeleteBackupFilesDialog(const WideString &folder);
