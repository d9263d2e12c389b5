/*
 * Shows the backup settings in a dialog and passes the user's actions to model_, which holds the
 * rules. Most handlers change the model and then call ControlChange, which redraws the controls
 * from it; updating_ marks that redraw so that it is not taken for user input. The interval and
 * the typed number of days go to the model without a redraw. A new folder reaches the caller's
 * options at once, while the other settings wait until ButtonClick stores them on OK.
 */
#include "services/dialogs/TBackupFilesForm.h"

#include "forms/BrowseForFolder.h"
#include "forms/StdDialogLayout.h"
#include "forms/TDlgButtons.h"
#include "foundation/FileFacts.h"
#include "foundation/FolderTrees.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"
#include "foundation/settings/OptionRecords.h"
#include "foundation/text/TextArgs.h"
#include "platform/Unicode.h"
#include "services/dialogs/TChangeSysFolderForm.h"
#include "services/dialogs/TDelBackupFilesForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>

namespace {

constexpr uint32_t kBackupFilesHelpContext = 31000;
constexpr int32_t kMaxFilesCount = 10;
// The constructor asks for indexes 0 to 16 here and 0 to 9 for the file limit. The model stores
// these same indexes, so the counts must fit what BackupMinDiffMinutes and BackupMaxFiles accept.
constexpr int32_t kIntervalCount = 17;
constexpr int32_t kMinutesPerHour = 60;
constexpr char kSizeText[] = "Disk space currently used by the backups: %s";
constexpr char kBrowsePrompt[] = "Choose a folder for your backups:";
constexpr char kChangeCaption[] = "Changing Backup Folder";

// The rules' questions with Yes and No; the current folder's files are asked about in the
// "Changing Backup Folder" dialog.
BackupFilesQuestions QuestionBoxes()
{
    // The lambda only adds the caption; the answers come back through the two references.
    return {AskYesNo, [](int32_t &choice, bool &overwrite) {
                return ShowChangeSystemFolderDialog(choice, overwrite, kChangeCaption);
            }};
}

QString ToQString(const WideString &text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Values below 60 are shown in minutes and the others in hours: 59 gives "59 minutes", 60 gives "1
// hour" and 180 gives "3 hours".
QString IntervalText(int32_t minutes)
{
    if (minutes < kMinutesPerHour)
        return minutes == 1 ? QStringLiteral("1 minute")
                            : QStringLiteral("%1 minutes").arg(minutes);
    const int32_t hours = minutes / kMinutesPerHour;
    return hours == 1 ? QStringLiteral("1 hour") : QStringLiteral("%1 hours").arg(hours);
}

QString MaxFilesText(int32_t index)
{
    // A maximum of 0 has a word of its own, since "0" would read as keeping no backups.
    const int32_t maximum = BackupMaxFiles(index);
    return maximum == 0 ? QStringLiteral("Max") : QString::number(maximum);
}

AnsiString MessageText(const UserMessage &message)
{
    std::vector<AnsiString> args;
    // The arguments keep their order, because the text's placeholders are filled by position.
    for (const WideString &arg : message.args)
        args.push_back(platform::WideToUtf8(arg));
    return FormatUIText(message.textId, args);
}

} // namespace

TBackupFilesForm::TBackupFilesForm(TLoadSaveOptions &options, std::function<void()> viewBackups,
                                   bool checkBackups, QWidget *owner)
    : TStdDlgForm(owner), LocatEdt(new QLineEdit),
      BrowseBtn(new QPushButton(QStringLiteral("Br&owse..."))), SizeLbl(new QLabel),
      DelBtn(new QPushButton(QStringLiteral("&Delete Backup Files..."))),
      ViewBtn(new QPushButton(QStringLiteral("&View Backups..."))),
      BackupChkBx(new QCheckBox(QStringLiteral("&Back up every"))), IntervalCmbBx(new QComboBox),
      FileNumLimitCmbBx(new QComboBox),
      SubfolderChkBx(
          new QCheckBox(QStringLiteral("Each document has a &separate backup sub-folder"))),
      AutoRmvChkBx(new QCheckBox(QStringLiteral("Automatically &remove backup files older than"))),
      AutoRmvEdt(new QLineEdit), options_(options), model_(BackupSettingsOf(options)),
      viewBackups_(std::move(viewBackups))
{
    setWindowTitle(QStringLiteral("Backup Files"));
    SetHelpContext(kBackupFilesHelpContext);
    // The folder can be changed only through ChangeFolder, so typing cannot bypass the model's
    // questions.
    LocatEdt->setReadOnly(true);
    for (int32_t i = 0; i < kIntervalCount; ++i)
        IntervalCmbBx->addItem(IntervalText(BackupMinDiffMinutes(i)));
    for (int32_t i = 0; i < kMaxFilesCount; ++i)
        FileNumLimitCmbBx->addItem(MaxFilesText(i));
    // Set on the model before the first ControlChange, which then shows the box ticked. The
    // caller's options stay as they are until OK.
    if (checkBackups)
        model_.SetBackupsOn(true);

    auto *grid = new QGridLayout;
    grid->addWidget(LocatEdt, 0, 0, 1, 2);
    grid->addWidget(BrowseBtn, 0, 2);
    grid->addWidget(SizeLbl, 1, 0, 1, 3);
    grid->addWidget(DelBtn, 2, 1);
    grid->addWidget(ViewBtn, 2, 2);
    grid->addWidget(BackupChkBx, 3, 0);
    grid->addWidget(IntervalCmbBx, 3, 1);
    auto *limitLbl = new QLabel(QStringLiteral("&Keep at most this many backups of a document:"));
    limitLbl->setBuddy(FileNumLimitCmbBx);
    grid->addWidget(limitLbl, 4, 0);
    grid->addWidget(FileNumLimitCmbBx, 4, 1);
    grid->addWidget(SubfolderChkBx, 5, 0, 1, 3);
    grid->addWidget(AutoRmvChkBx, 6, 0);
    grid->addWidget(AutoRmvEdt, 6, 1);
    grid->addWidget(new QLabel(QStringLiteral("days")), 6, 2);
    SetStdDialogLayout(*this, grid);

    // Filled once here and not in ControlChange, so a redraw does not overwrite what the user is
    // typing.
    AutoRmvEdt->setText(QString::number(model_.Settings().AutoRemoveAfterDays));
    // Runs before the signals are connected, so the first fill sets off no handler.
    ControlChange();
    connect(BrowseBtn, &QPushButton::clicked, this, [this] {
        ChangeFolder(BrowseForFolder(this, kBrowsePrompt, model_.Settings().Folder));
    });
    connect(DelBtn, &QPushButton::clicked, this, [this] { DelBtnClick(); });
    connect(ViewBtn, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function would throw, so without a callback the button does
        // nothing.
        if (viewBackups_)
            viewBackups_();
    });
    connect(BackupChkBx, &QCheckBox::toggled, this, [this](bool on) {
        // toggled also fires when ControlChange calls setChecked; only a change by the user may
        // reach the model.
        if (!updating_)
            model_.SetBackupsOn(on);
        ControlChange();
    });
    // activated, like clicked and textEdited below, fires for user actions only and not for values
    // set by code, so these handlers need no updating_ test.
    connect(IntervalCmbBx, &QComboBox::activated, this,
            [this](int index) { model_.SetIntervalIndex(index); });
    connect(FileNumLimitCmbBx, &QComboBox::activated, this, [this] { FileNumLimitChange(); });
    connect(SubfolderChkBx, &QCheckBox::clicked, this, [this] { SubfolderClick(); });
    connect(AutoRmvChkBx, &QCheckBox::toggled, this, [this](bool on) {
        if (!updating_)
            model_.SetAutoRemove(on);
        ControlChange();
    });
    connect(AutoRmvEdt, &QLineEdit::textEdited, this,
            [this](const QString &text) { model_.SetAutoRemoveText(text.toStdString()); });
}

// Fills every control from the model and applies the enabling rules.
void TBackupFilesForm::ControlChange()
{
    updating_ = true;
    const TBackupSettings &settings = model_.Settings();
    LocatEdt->setText(ToQString(settings.Folder));
    BackupChkBx->setChecked(model_.BackupsOn());
    IntervalCmbBx->setCurrentIndex(settings.MinDiffIndex);
    IntervalCmbBx->setEnabled(model_.IntervalEnabled());
    FileNumLimitCmbBx->setCurrentIndex(settings.MaxFilesIndex);
    SubfolderChkBx->setChecked(model_.Subfolders());
    SubfolderChkBx->setEnabled(model_.SubfoldersEnabled());
    AutoRmvChkBx->setChecked(model_.AutoRemove());
    AutoRmvEdt->setEnabled(model_.AutoRemoveEnabled());
    // Cancel cannot take back a folder that is already stored, so the button then reads "Close".
    DlgButtons()->Button(dbCancel)->setText(model_.FolderChanged() ? QStringLiteral("Close")
                                                                   : QStringLiteral("Cancel"));
    updating_ = false;
    // Every redraw measures the folder again, so the size and the Delete button follow a changed
    // folder.
    RefreshSize();
}

void TBackupFilesForm::RefreshSize()
{
    const WideString &folder = model_.Settings().Folder;
    const AnsiString size = MessageText(FormatByteSize(GetFolderTreeSize(folder)));
    SizeLbl->setText(QString::fromStdString(FillTextArgs(kSizeText, {size})));
    // With no files in the folder there is nothing to delete.
    DelBtn->setEnabled(FolderHoldsFiles(folder));
}

void TBackupFilesForm::ChangeFolder(const WideString &folder)
{
    // The model asks its questions and reports whether the folder changed; the options are written
    // only if it did.
    const bool changed = model_.ChangeFolder(folder, QuestionBoxes());
    if (changed)
        options_.BackupFolder = model_.Settings().Folder; // not part of the options copy
    ControlChange();
}

void TBackupFilesForm::FileNumLimitChange()
{
    model_.ChooseMaxFiles(FileNumLimitCmbBx->currentIndex(), QuestionBoxes());
    // The combo box already shows the new choice. The redraw sets it back to what the model holds,
    // in case the choice was not taken.
    ControlChange();
}

void TBackupFilesForm::SubfolderClick()
{
    // The click has already flipped the check box, so the redraw after this call brings it in line
    // with the model, whatever the answers were.
    model_.ToggleSubfolders(QuestionBoxes());
    ControlChange();
}

void TBackupFilesForm::DelBtnClick()
{
    ShowDeleteBackupFilesDialog(model_.Settings().Folder);
    // Deleting files changes the size and perhaps the Delete button, but no setting, so a full
    // redraw is not needed.
    RefreshSize();
}

void TBackupFilesForm::ButtonClick(QObject *sender, int32_t index)
{
    // Must come first, because the test below reads the modal result that this call leaves.
    TStdDlgForm::ButtonClick(sender, index);
    if (ModalResult() != mrOk)
        return;
    if (!model_.OkAllowed()) {
        // Takes back the OK and leads the user to the days field; nothing has been stored at this
        // point.
        SetModalResult(mrNone);
        AutoRmvEdt->setFocus();
        return;
    }
    StoreBackupSettings(model_.Settings(), options_);
}

bool ShowBackupFilesDialog(TLoadSaveOptions &options, const std::function<void()> &viewBackups,
                           bool checkBackups)
{
    // The form keeps a reference to options, which must therefore outlive it; here both last for
    // the whole call.
    TBackupFilesForm form(options, viewBackups, checkBackups);
    return form.exec() == mrOk;
}
