/*
 * Runs the wizard that copies the program to a folder the user chooses, as a portable or a
 * non-portable copy. NextBtnClick leads from the introduction to the destination page and then to
 * Install, which checks the folder, builds the copy list and starts copy_. From there copyTimer_
 * takes over: CopyTimer passes on questions, moves the bar and calls Finish once the copy has
 * ended as finished. The rows of the drive box match drives_ by index, so the two are refilled
 * together. While copying_ is set, closing the window needs a confirmation.
 */
#include "services/dialogs/TInstallToForm.h"

#include "embedded/UITextIds.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/text/TextArgs.h"
#include "platform/DriveInfo.h"
#include "platform/Unicode.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStorageInfo>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

constexpr int kDriveWatchMs = 1000;
constexpr int kCopyPollMs = 50;
constexpr uint32_t kHelpContext = 232000;

constexpr char kPortableIntro[] =
    "A portable copy of Quillmar stores all its files (including the configuration files, "
    "document templates, spellcheck lexicons, etc) in the same home folder that can be freely "
    "moved from one location to another with the file manager.\n\n\nA portable copy can be "
    "created either on a removable drive (such as a USB memory stick) or a regular "
    "non-removable drive (a hard disk or a solid state drive).\n\n\nClick \"Next\" to proceed.";
constexpr char kInstalledIntro[] =
    "A non-portable copy of Quillmar gets normally installed to multiple folders that cannot "
    "be freely moved to a new location with the file manager.\n\n\nClick \"Next\" to proceed.";
constexpr char kPortableNote[] =
    "All the settings and files of your non-portable copy of Quillmar will be copied to the "
    "specified folder. In effect, a portable clone of your current Quillmar copy will be "
    "created.\n\nNote that Quillmar files already present in the destination (if any) will be "
    "overwritten with the corresponding Quillmar files from your non-portable copy.";
constexpr char kInstalledNote[] =
    "All the settings and files of your portable copy of Quillmar will be copied to the "
    "non-portable copy. In effect, a non-portable clone of your portable Quillmar copy will be "
    "created on your PC.\n\nNote that Quillmar files already present in the destination (if "
    "any) will be overwritten with the corresponding Quillmar files from your portable copy.";
constexpr char kConfirm[] = "Quillmar will be installed to %s.";
constexpr char kAbortQuestion[] = "Are you sure that you want to abort the installation?";
constexpr char kInstalledDone[] =
    "A non-portable copy of Quillmar has been successfully installed to your PC.\r\rTo launch "
    "it, double-click the Quillmar shortcut on your Desktop.";
constexpr char kPortableDone[] =
    "A portable copy of your Quillmar has been successfully installed to drive \"%s\".\r\rTo "
    "launch it, run the following executable file:\r\r%s";

// "/media/usb" becomes "/media/usb/". An empty folder stays empty, as a slash would turn it into
// the root.
AnsiString WithSlash(AnsiString folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

std::vector<TInstallDrive> InstallDrives(bool portableTarget)
{
    std::vector<TInstallDrive> drives;
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady() || volume.isReadOnly())
            continue;
        const AnsiString root = volume.rootPath().toStdString();
        const platform::DriveDescription drive = platform::DescribeDriveOf(root);
        // The bus counts as well as the type: a drive described as fixed but with a bus other than
        // Other is treated as removable, and so is offered for portable copies only.
        const bool removable =
            drive.type == platform::DriveType::Removable || drive.bus != platform::DriveBus::Other;
        if (!removable && drive.type != platform::DriveType::Fixed)
            continue;
        if (removable && !portableTarget)
            continue;
        const QString name = volume.displayName();
        // A volume without a name of its own reports its root path as the display name. Comparing
        // the two avoids a label such as "/media/usb: /media/usb".
        drives.push_back(
            {root,
             name == volume.rootPath() ? name : volume.rootPath() + QStringLiteral(": ") + name,
             removable});
    }
    return drives;
}

// The target is the opposite of the running copy: a portable source makes a non-portable copy and
// the reverse. portableTarget_ is computed from hooks_, so hooks_ must stay declared before it in
// the class, because members are initialised in the order of their declaration.
TInstallToForm::TInstallToForm(InstallToHooks hooks, QWidget *owner)
    : TFormEx(owner), Pages(new QStackedWidget), IntroLbl(new QLabel), DriveCmbBx(new QComboBox),
      DestEdt(new QLineEdit), FolderLstBx(new QListWidget), NoteLbl(new QLabel),
      ProgressLbl(new QLabel(QStringLiteral("Installing..."))), ProgressBar(new QProgressBar),
      NextBtn(new QPushButton(QStringLiteral("&Next >"))),
      CancelBtn(new QPushButton(QStringLiteral("Cancel"))), hooks_(std::move(hooks)),
      portableTarget_(!hooks_.portableSource)
{
    setObjectName(QStringLiteral("InstallToForm"));
    SetHelpContext(kHelpContext);
    setWindowTitle(portableTarget_ ? QStringLiteral("Install as Portable")
                                   : QStringLiteral("Install as Non-Portable"));
    IntroLbl->setWordWrap(true);
    IntroLbl->setText(QString::fromUtf8(portableTarget_ ? kPortableIntro : kInstalledIntro));
    NoteLbl->setWordWrap(true);
    NoteLbl->setText(QString::fromUtf8(portableTarget_ ? kPortableNote : kInstalledNote));

    auto *destination = new QWidget;
    auto *destinationLayout = new QVBoxLayout(destination);
    destinationLayout->addWidget(new QLabel(
        QStringLiteral("Please choose a location where you want to install Quillmar to:")));
    destinationLayout->addWidget(DriveCmbBx);
    destinationLayout->addWidget(DestEdt);
    destinationLayout->addWidget(FolderLstBx, 1);
    destinationLayout->addWidget(NoteLbl);
    auto *progress = new QWidget;
    auto *progressLayout = new QVBoxLayout(progress);
    progressLayout->addStretch(1);
    progressLayout->addWidget(ProgressLbl);
    progressLayout->addWidget(ProgressBar);
    progressLayout->addStretch(1);
    // The order of these calls sets the page numbers that NextBtnClick and Install use: 0
    // introduction, 1 destination, 2 progress.
    Pages->addWidget(IntroLbl);
    Pages->addWidget(destination);
    Pages->addWidget(progress);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(NextBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Pages, 1);
    layout->addLayout(buttons);
    resize(520, 420);

    connect(NextBtn, &QPushButton::clicked, this, [this] { NextBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    // activated fires only for a choice made by the user. Code that sets the index itself, as
    // WatchDrives does, must call DriveCmbBxChange when the folder should follow.
    connect(DriveCmbBx, &QComboBox::activated, this, [this] { DriveCmbBxChange(); });
    connect(DestEdt, &QLineEdit::editingFinished, this, [this] { FillFolders(); });
    connect(FolderLstBx, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        // cleanPath resolves the ".." entry, so "/media/usb/Quillmar/.." becomes "/media/usb".
        DestEdt->setText(QDir::cleanPath(DestEdt->text() + u'/' + item->text()));
        FillFolders();
    });
    driveTimer_.setInterval(kDriveWatchMs);
    connect(&driveTimer_, &QTimer::timeout, this, [this] { WatchDrives(); });
    copyTimer_.setInterval(kCopyPollMs);
    connect(&copyTimer_, &QTimer::timeout, this, [this] { CopyTimer(); });
}

TInstallToForm::~TInstallToForm() = default;

void TInstallToForm::FillDrives()
{
    // Clearing the box loses the current row, so callers choose one again afterwards.
    drives_ = InstallDrives(portableTarget_);
    DriveCmbBx->clear();
    for (const TInstallDrive &drive : drives_)
        DriveCmbBx->addItem(drive.label);
}

void TInstallToForm::FillFolders()
{
    FolderLstBx->clear();
    QDir folder(DestEdt->text().trimmed());
    // The folder often does not exist yet. cdUp moves to the parent only if that exists, and
    // otherwise returns false and ends the loop.
    while (!folder.exists() && !folder.isRoot() && folder.cdUp()) {
    }
    FolderLstBx->addItem(QStringLiteral(".."));
    for (const QString &name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        FolderLstBx->addItem(name);
}

void TInstallToForm::DriveCmbBxChange()
{
    const int index = DriveCmbBx->currentIndex();
    if (index < 0 || size_t(index) >= drives_.size())
        return;
    const AnsiString mount = drives_[size_t(index)].mountPoint;
    // The proposed folder is used only when the chosen drive is the one holding the install
    // prefix. A non-portable copy on another drive, say "/mnt/data", gets "/mnt/data/Quillmar", as
    // a portable copy does on its drive.
    const bool prefixDrive = !hooks_.installPrefix.empty() &&
                             platform::DescribeDriveOf(hooks_.installPrefix).mountPoint ==
                                 platform::DescribeDriveOf(mount).mountPoint;
    DestEdt->setText(QString::fromStdString(
        !portableTarget_ && prefixDrive ? hooks_.proposedFolder : WithSlash(mount) + "Quillmar"));
    FillFolders();
}

void TInstallToForm::WatchDrives()
{
    // The selected mount point and the old list are copied first, because FillDrives replaces
    // drives_ and clears the box.
    const AnsiString selected =
        DriveCmbBx->currentIndex() >= 0 && size_t(DriveCmbBx->currentIndex()) < drives_.size()
            ? drives_[size_t(DriveCmbBx->currentIndex())].mountPoint
            : AnsiString();
    const std::vector<TInstallDrive> before = drives_;
    const std::vector<TInstallDrive> now = InstallDrives(portableTarget_);
    // An unchanged list returns before the box is touched, so the selection and a typed folder
    // survive the regular checks.
    if (now.size() == before.size() &&
        std::equal(now.begin(), now.end(), before.begin(),
                   [](const auto &a, const auto &b) { return a.mountPoint == b.mountPoint; }))
        return;
    FillDrives();
    int pick = -1;
    // A new drive wins over the earlier selection wherever it stands in the list, and of several
    // new ones the last is taken. The old selection counts only while nothing has been picked.
    for (size_t i = 0; i < drives_.size(); ++i) {
        const bool isNew = std::none_of(before.begin(), before.end(), [&](const auto &d) {
            return d.mountPoint == drives_[i].mountPoint;
        });
        if (isNew) // a drive that appeared is taken at once
            pick = int(i);
        else if (pick < 0 && drives_[i].mountPoint == selected)
            pick = int(i);
    }
    // If the selected drive is gone and no new one came, pick is -1 and the first row is taken.
    DriveCmbBx->setCurrentIndex(std::max(pick, 0));
    // The folder is recomputed only when the drive differs from the earlier one, which keeps what
    // the user typed. Testing pick < 0 first also prevents an index of -1 into drives_.
    if (pick < 0 || drives_[size_t(pick)].mountPoint != selected)
        DriveCmbBxChange();
}

AnsiString TInstallToForm::Destination() const
{
    const int index = DriveCmbBx->currentIndex();
    // With no drive to choose from, the root serves as the mount point.
    const AnsiString mount = index >= 0 && size_t(index) < drives_.size()
                                 ? drives_[size_t(index)].mountPoint
                                 : AnsiString("/");
    return DestinationPath(DestEdt->text().toStdString(), mount, hooks_.installPrefix);
}

void TInstallToForm::NextBtnClick()
{
    if (Pages->currentIndex() == 0) {
        Pages->setCurrentIndex(1);
        NextBtn->setText(QStringLiteral("Install"));
        FillDrives();
        DriveCmbBx->setCurrentIndex(0);
        // A non-portable copy starts from the proposed folder whichever drive comes first in the
        // list. Setting the row above does not fire activated, so the portable case derives its
        // folder by a direct call.
        if (!portableTarget_)
            DestEdt->setText(QString::fromStdString(hooks_.proposedFolder));
        else
            DriveCmbBxChange();
        FillFolders();
        // Drives are watched for a portable copy only.
        if (portableTarget_)
            driveTimer_.start();
        return;
    }
    if (Pages->currentIndex() == 1)
        Install();
}

void TInstallToForm::Install()
{
    if (hooks_.otherInstancesRunning && hooks_.otherInstancesRunning()) {
        ShowErrorMessage(FormatUIText(kTextPleaseCloseOtherRunningInstancesOf, {}));
        return;
    }
    // Kept in the member because Finish needs the same folder after the copy, whatever the edit
    // box holds by then.
    destination_ = Destination();
    if (portableTarget_ && InsideInstallPrefix(destination_, hooks_.installPrefix)) {
        ShowErrorMessage(FormatUIText(kTextAPortableCopyCannotBeInstalled, {}));
        return;
    }
    AnsiString confirm = kConfirm;
    confirm.replace(confirm.find("%s"), 2, destination_);
    if (ShowMessageBox(confirm, mtInformation, ButtonBit(mbOK) | ButtonBit(mbCancel)) != mrOk)
        return;
    // Every return up to and including this check leaves the destination page open with the drive
    // watch still running, so the user can correct the folder and press the button again.
    std::error_code error;
    std::filesystem::create_directories(destination_, error);
    if (error) {
        ShowFileErrorMessage(platform::Utf8ToWide(destination_), feCreateFolder);
        return;
    }
    // The current settings are saved before the copy list is built and the copy starts. For a
    // non-portable target Finish writes them instead, into the target's own file.
    if (portableTarget_ && hooks_.writeSettings)
        hooks_.writeSettings(hooks_.paths.settingsFile);
    driveTimer_.stop();
    TCopyList list =
        portableTarget_
            ? PortableCopyList(hooks_.paths, destination_)
            : InstalledCopyList(
                  hooks_.paths,
                  WithSlash(std::filesystem::path(hooks_.paths.executable).parent_path().string()),
                  destination_);
    Pages->setCurrentIndex(2);
    NextBtn->setEnabled(false);
    // Ten per cent beyond the files: the finishing steps.
    ProgressBar->setRange(0, int(list.FileCount() + list.FileCount() / 10 + 1));
    copying_ = true;
    // The list is moved away here, so its file count had to be read before. For 200 files the
    // bar's range ends at 200 + 20 + 1 = 221.
    copy_.Start(std::move(list));
    copyTimer_.start();
}

void TInstallToForm::CopyTimer()
{
    TDownloadThreadStatus &status = copy_.Status();
    // A question posted by the copy is answered from this timer through hooks_.ask, and the tick
    // ends there. Without that hook the answer is mrAbort.
    if (status.State() == dtsQuestionPosted) {
        status.AnswerPendingQuestion(
            [this](const AnsiString &text, uint8_t kind, uint16_t buttons) {
                return hooks_.ask ? hooks_.ask(text, kind, buttons) : int32_t(mrAbort);
            });
        return;
    }
    // Updated before the running check, so the last count still reaches the bar.
    ProgressBar->setValue(int(copy_.Copied()));
    if (copy_.Running())
        return;
    // The timer has to stop before Finish shows its messages, or a further tick could call Finish
    // a second time. Clearing copying_ lets the window close without the abort question.
    copyTimer_.stop();
    copy_.Wait();
    copying_ = false;
    if (status.State() == dtsFinished)
        Finish();
    else
        SetModalResult(mrCancel);
}

void TInstallToForm::Finish()
{
    // The file name is appended without a separator, so destination_ has to end in a slash.
    const AnsiString executable =
        destination_ + std::filesystem::path(hooks_.paths.executable).filename().string();
    if (!portableTarget_) {
        std::vector<AnsiString> log;
        {
            // The log already in the destination is read first because the output stream below
            // truncates the same file. The inner block closes the input before that. The order is
            // old lines, then those of the copy, and a missing log simply adds none.
            std::ifstream in(destination_ + kInstallLogName);
            for (AnsiString line; std::getline(in, line);)
                log.push_back(line);
        }
        for (const AnsiString &line : copy_.LogLines())
            log.push_back(line);
        const Status registered = RegisterFileTypes(hooks_.paths, executable, destination_,
                                                    hooks_.iconPng ? hooks_.iconPng() : "", log);
        std::ofstream out(destination_ + kInstallLogName, std::ios::trunc);
        for (const AnsiString &line : log)
            out << line << '\n';
        if (hooks_.writeSettings)
            hooks_.writeSettings(WithSlash(hooks_.paths.targetAppData) + "Quillmar.ini");
        // A failed registration is reported but does not end the installation. The message takes
        // the first argument of the status, or an empty text if it has none.
        if (!registered)
            ShowErrorMessage(
                FormatUIText(registered.message().textId,
                             {platform::WideToUtf8(registered.message().args.empty()
                                                       ? WideString()
                                                       : registered.message().args[0])}));
        ShowInfoMessage(kInstalledDone);
    } else {
        AnsiString text = kPortableDone;
        // Each search finds the first "%s" left, so the drive must be filled in before the
        // executable.
        text.replace(text.find("%s"), 2, platform::DescribeDriveOf(destination_).mountPoint);
        text.replace(text.find("%s"), 2, executable);
        ShowInfoMessage(text);
        if (hooks_.showInFileManager)
            hooks_.showInFileManager(destination_, executable);
    }
    SetModalResult(mrOk);
}

void TInstallToForm::CloseQuery(bool &canClose)
{
    if (!copying_)
        return;
    TDownloadThreadStatus &status = copy_.Status();
    // Only a copy that is downloading is paused for the question. Any other state, such as a
    // posted question, is left alone.
    const bool paused = status.State() == dtsDownloading;
    if (paused)
        status.SetState(dtsPaused);
    if (ShowMessageBox(kAbortQuestion, mtConfirmation, mbSetYesNo) == mrYes) {
        status.SetState(dtsFinished); // the worker stops at its next step as aborted
        // The worker must have ended before the window goes, as copy_ is a member of it. The timer
        // is stopped too, since a later tick would find dtsFinished and take the aborted copy for
        // a complete one.
        copy_.Wait();
        copying_ = false;
        copyTimer_.stop();
        return;
    }
    // Resumed only if this method paused it and the state is still the same, because it may have
    // changed while the question was open.
    if (paused && status.State() == dtsPaused)
        status.SetState(dtsDownloading);
    canClose = false;
}
