#pragma once
// The install wizard: a copy installed for this user makes a portable copy ("Install as
// Portable"), a portable copy installs a copy for this user ("Install as Non-Portable").
// Three pages: the introduction, the destination (the mounted fixed and removable drives,
// watched every second, the folder and its sub-folders) and the progress of the copy,
// which the 50 ms timer follows and whose questions it answers.
#include "forms/TFormEx.h"
#include "services/updates/Installer.h"

#include <QTimer>

#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;

struct InstallToHooks
{
    bool portableSource = false; // the running copy is portable
    AnsiString installPrefix;    // the "Program Files" folder
    AnsiString proposedFolder;   // where an installed copy goes by default
    TInstallPaths paths;
    std::function<bool()> otherInstancesRunning;
    std::function<int32_t(const AnsiString &text, uint8_t kind, uint16_t buttons)> ask;
    // Writes the current settings into a file.
    std::function<bool(const AnsiString &path)> writeSettings;
    std::function<AnsiString()> iconPng;
    std::function<void(const AnsiString &folder, const AnsiString &file)> showInFileManager;
};

// A mounted drive the destination page offers.
struct TInstallDrive
{
    AnsiString mountPoint;
    QString label;
    bool removable = false;
};
// Fixed and removable drives for a portable copy, fixed ones only for an installed copy.
std::vector<TInstallDrive> InstallDrives(bool portableTarget);

class TInstallToForm : public TFormEx
{
public:
    explicit TInstallToForm(InstallToHooks hooks, QWidget *owner = nullptr);
    ~TInstallToForm() override;

    QStackedWidget *Pages;
    QLabel *IntroLbl;
    QComboBox *DriveCmbBx;
    QLineEdit *DestEdt;
    QListWidget *FolderLstBx;
    QLabel *NoteLbl;
    QLabel *ProgressLbl;
    QProgressBar *ProgressBar;
    QPushButton *NextBtn;
    QPushButton *CancelBtn;

    void NextBtnClick();
    void DriveCmbBxChange();
    void WatchDrives();
    void CopyTimer();
    // The destination folder as it would be installed to.
    AnsiString Destination() const;

protected:
    void CloseQuery(bool &canClose) override;

private:
    void FillDrives();
    void FillFolders();
    void Install();
    void Finish();

    InstallToHooks hooks_;
    bool portableTarget_;
    std::vector<TInstallDrive> drives_;
    TInstallCopy copy_;
    AnsiString destination_;
    QTimer driveTimer_;
    QTimer copyTimer_;
    bool copying_ = false;
};
