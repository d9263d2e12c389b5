#pragma once
// The "Check for Updates" dialog: the newer version's details and "Update >", which
// downloads the setup program with progress (TSetupDownload); and the small window
// shown while the server is contacted.
#include "forms/TFormEx.h"
#include "services/updates/SetupDownload.h"
#include "services/updates/UpdateInfo.h"

#include <QTimer>

#include <functional>
#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class ProgressBarDisplay;

struct CheckUpdateFormHooks
{
    std::function<void(const AnsiString &url)> openUrl;
    // The setup was saved: say so and show it in the file manager.
    std::function<void(const WideString &file)> setupSaved;
    SetupDownloadHost *download = nullptr;
};

class TCheckUpdateForm : public TFormEx
{
public:
    TCheckUpdateForm(const TUpdateInfo &info, AnsiString server, CheckUpdateFormHooks hooks,
                     QWidget *owner = nullptr);
    ~TCheckUpdateForm() override;

    QLabel *LogoImg;
    QLabel *Lbl1;
    QPlainTextEdit *DetailsMemo;
    QLabel *Lbl2;
    QProgressBar *ProgressBar;
    QPushButton *MoreBtn;
    QPushButton *UpdtBtn;
    QPushButton *CloseBtn;

    void MoreBtnClick();
    void UpdtBtnClick();
    void TimerTick();
    bool Downloading() const { return download_.Downloading(); }

protected:
    void CloseQuery(bool &canClose) override;

private:
    TUpdateInfo info_;
    AnsiString server_;
    CheckUpdateFormHooks hooks_;
    TSetupDownload download_;
    std::unique_ptr<ProgressBarDisplay> progress_;
    QTimer timer_;
};

// The release notes page of the server for the program's own version.
AnsiString ReleaseNotesUrl(const AnsiString &server);

// "Contacting remote host %s. Please wait...": a small tool window the user cannot close.
class TContactingForm : public QWidget
{
public:
    explicit TContactingForm(const AnsiString &host, QWidget *owner = nullptr);

protected:
    void closeEvent(QCloseEvent *event) override;
};
