#pragma once
// The "Backup Files" dialog: the view of BackupFilesModel on a copy of the LoadSave
// options, written back on OK. A changed backup folder is stored at once.
#include "forms/TStdDlgForm.h"
#include "services/dialogs/BackupFilesModel.h"

#include <functional>

struct TLoadSaveOptions;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TBackupFilesForm : public TStdDlgForm
{
public:
    // viewBackups runs "View Backups"; checkBackups ticks "Back up every" at once.
    TBackupFilesForm(TLoadSaveOptions &options, std::function<void()> viewBackups,
                     bool checkBackups, QWidget *owner = nullptr);

    QLineEdit *LocatEdt;
    QPushButton *BrowseBtn;
    QLabel *SizeLbl;
    QPushButton *DelBtn;
    QPushButton *ViewBtn;
    QCheckBox *BackupChkBx;
    QComboBox *IntervalCmbBx;
    QComboBox *FileNumLimitCmbBx;
    QCheckBox *SubfolderChkBx;
    QCheckBox *AutoRmvChkBx;
    QLineEdit *AutoRmvEdt;

    const BackupFilesModel &Model() const { return model_; }
    // The folder browser's answer, as BrowseBtn takes it.
    void ChangeFolder(const WideString &folder);
    void FileNumLimitChange();
    void SubfolderClick();
    void DelBtnClick();
    void ControlChange();
    void RefreshSize();

    void ButtonClick(QObject *sender, int32_t index) override;

private:
    TLoadSaveOptions &options_;
    BackupFilesModel model_;
    std::function<void()> viewBackups_;
    bool updating_ = false;
};

// The dialog on the options; true on OK, which stores the choices.
bool ShowBackupFilesDialog(TLoadSaveOptions &options, const std::function<void()> &viewBackups,
                           bool checkBackups = false);
