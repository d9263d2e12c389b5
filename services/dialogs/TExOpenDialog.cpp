/*
 * Extends Qt's file dialog with a box of recent folders, an optional check box and a preview
 * panel, and builds a folder picker and a history editor around it. history_ points straight into
 * the program's options, so a change made through one dialog is there for the next. Execute is the
 * call to run the dialog by: it refreshes the folder box, records the chosen folder and keeps the
 * preview mode. The history editor in turn opens the folder picker for its Add button.
 */
#include "services/dialogs/TExOpenDialog.h"

#include "foundation/FolderPaths.h"
#include "foundation/settings/TFileList.h"
#include "foundation/settings/TOptionsHolder.h"
#include "services/dialogs/FilePreviewModel.h"
#include "services/files/TFilePreviewPanel.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Each item of the folder box carries its kind and its path under these roles, and FolderChosen
// goes by them.
constexpr int kKindRole = Qt::UserRole;
constexpr int kPathRole = Qt::UserRole + 1;

QString Q(const WideString &text)
{
    return QString::fromStdU16String(text);
}

} // namespace

// A modeByte other than 1 counts as 0, so the index into ODlgData is 0 or 1.
TExOpenDialog::TExOpenDialog(QWidget *parent, bool save, bool pictures, int modeByte)
    : QFileDialog(parent), pictures_(pictures), modeByte_(modeByte == 1 ? 1 : 0)
{
    // The platform's own dialog has no Qt layout to add widgets to. The option comes first because
    // Qt builds its widgets according to it.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    TOptionsHolder &options = GetOptionsHolder();
    history_ = pictures ? &options.PicPaths : &options.DocPaths;
    // Only the two low bits give the preview mode: a stored 7 is read as 3.
    preview_ = new TFilePreviewPanel(this, pictures, options.General.ODlgData[modeByte_] & 3);
    folders_ = new QComboBox(this);
    folders_->setObjectName(QStringLiteral("FoldersCmbBx"));
    // Long folders are shortened in the middle to the box's width, their ends kept.
    folders_->view()->setTextElideMode(Qt::ElideMiddle);
    auto *label = new QLabel(QStringLiteral("&Folders:"), this);
    label->setBuddy(folders_);
    check_ = new QCheckBox(this);
    check_->hide();
    QFont small = check_->font();
    small.setPointSize(8);
    check_->setFont(small);
    // The additions go below and to the right of Qt's own widgets. In a grid of 4 rows and 3
    // columns the label, folder box and check box fill row 4, and the preview takes column 3 over
    // all 5 rows.
    if (auto *grid = qobject_cast<QGridLayout *>(layout())) {
        const int row = grid->rowCount();
        const int columns = grid->columnCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(folders_, row, 1, 1, std::max(columns - 2, 1));
        grid->addWidget(check_, row, std::max(columns - 1, 2));
        grid->addWidget(preview_, 0, columns, row + 1, 1);
    }
    FillFolderBox();
    // activated is emitted only when the user picks an item, so the setCurrentIndex calls in
    // FillFolderBox and FolderChosen do not come back here.
    QObject::connect(folders_, &QComboBox::activated, this,
                     [this](int index) { FolderChosen(index); });
    QObject::connect(this, &QFileDialog::currentChanged, this,
                     [this](const QString &path) { preview_->ShowFile(path.toStdU16String()); });
    resize(sizeHint().width() + preview_->minimumWidth(), sizeHint().height());
}

TExOpenDialog::~TExOpenDialog() = default;

// An empty text hides the box, and CheckBoxChecked then answers false whatever checked was.
void TExOpenDialog::SetCheckBox(const QString &text, bool checked)
{
    check_->setText(text);
    check_->setChecked(checked);
    check_->setVisible(!text.isEmpty());
}

void TExOpenDialog::SetCheckBoxEnabled(bool enabled, bool checked)
{
    check_->setEnabled(enabled);
    check_->setChecked(checked);
}

bool TExOpenDialog::CheckBoxChecked() const
{
    // Asked after the dialog has closed, when no child of it is visible any more.
    return !check_->isHidden() && check_->isEnabled() && check_->isChecked();
}

void TExOpenDialog::FillFolderBox()
{
    folders_->clear();
    for (const TFolderComboItem &item : FolderComboItems(*history_)) {
        folders_->addItem(Q(item.Text));
        folders_->setItemData(folders_->count() - 1, static_cast<int>(item.Kind), kKindRole);
        folders_->setItemData(folders_->count() - 1, Q(item.Text), kPathRole);
    }
    // cleanPath drops a trailing slash, so "C:/Docs/" from the history matches the current
    // directory "C:/Docs". If the directory is not in the list, the index stays -1 and the box
    // shows no choice.
    const QString current = QDir::cleanPath(directory().absolutePath());
    int selected = -1;
    for (int i = 0; i < folders_->count(); ++i)
        if (QDir::cleanPath(folders_->itemData(i, kPathRole).toString()) == current &&
            folders_->itemData(i, kKindRole).toInt() == int(TFolderItemKind::Folder))
            selected = i;
    folders_->setCurrentIndex(selected);
}

// A folder is opened at once and stays selected. The remaining kinds, apart from the separator,
// work on the history itself, so the box is filled again, which also puts the selection back on
// the current directory.
void TExOpenDialog::FolderChosen(int index)
{
    const auto kind = static_cast<TFolderItemKind>(folders_->itemData(index, kKindRole).toInt());
    switch (kind) {
    case TFolderItemKind::Folder:
        setDirectory(folders_->itemData(index, kPathRole).toString());
        return;
    case TFolderItemKind::Separator:
        // A separator is no choice, so the selection is cleared.
        folders_->setCurrentIndex(-1);
        return;
    case TFolderItemKind::EditHistory:
        ShowEditFolderHistoryDialog(*history_);
        break;
    default:
        ApplyFolderComboItem(kind, *history_);
        break;
    }
    FillFolderBox();
}

bool TExOpenDialog::Execute()
{
    // Filled again although the constructor did so, as the caller may have set another directory
    // in between, as BrowseForFolderDialog does.
    FillFolderBox();
    const bool accepted = exec() == QDialog::Accepted;
    if (accepted && !selectedFiles().isEmpty()) {
        const WideString first = selectedFiles().first().toStdU16String();
        // In directory mode the selection is the folder itself and gets a trailing separator;
        // otherwise the folder is cut from the first selected file. A Histories setting below 1 is
        // passed as 1.
        history_->AddPath(fileMode() == QFileDialog::Directory ? IncludeTrailingBackslash(first)
                                                               : ExtractFilePath(first),
                          std::max(GetOptionsHolder().General.Histories, 1));
    }
    // Kept after Cancel too, but not for picture dialogs.
    if (!pictures_)
        GetOptionsHolder().General.ODlgData[modeByte_] = preview_->Mode();
    preview_->Clear();
    return accepted;
}

// Runs the dialog as a folder picker without its preview. It uses the documents' history, so an
// accepted folder is passed to that history as well. The result is empty on Cancel, and no
// trailing separator is added to it.
WideString BrowseForFolderDialog(QWidget *owner, const QString &prompt, const WideString &start)
{
    TExOpenDialog dialog(owner, false, false);
    dialog.setWindowTitle(prompt);
    dialog.setFileMode(QFileDialog::Directory);
    // Qt heeds ShowDirsOnly only in directory mode, which is set just above.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.Preview().hide();
    if (!start.empty())
        dialog.setDirectory(Q(start));
    if (!dialog.Execute() || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first().toStdU16String();
}

// The list box is the working copy of the history: Remove and Add change its rows, and OK writes
// them back together with the Locked flag.
bool ShowEditFolderHistoryDialog(TFileList &history)
{
    QDialog form;
    form.setObjectName(QStringLiteral("TEdtFldrHistoryLstForm"));
    form.setWindowTitle(QStringLiteral("Edit Folder History List"));
    auto *layout = new QHBoxLayout(&form);
    auto *list = new QListWidget(&form);
    list->setObjectName(QStringLiteral("LstBx"));
    for (const WideString &folder : history.Items())
        list->addItem(Q(folder));
    layout->addWidget(list, 1);
    auto *side = new QVBoxLayout;
    auto *buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, &form);
    auto *remove = new QPushButton(QStringLiteral("&Remove"), &form);
    remove->setObjectName(QStringLiteral("DelBtn"));
    auto *add = new QPushButton(QStringLiteral("&Add..."), &form);
    auto *locked = new QCheckBox(QStringLiteral("&Locked"), &form);
    locked->setObjectName(QStringLiteral("LockChkBx"));
    locked->setChecked(history.Locked);
    side->addWidget(buttons);
    side->addWidget(remove);
    side->addWidget(add);
    side->addWidget(locked);
    side->addStretch();
    layout->addLayout(side);
    auto updateRemove = [list, remove] { remove->setEnabled(list->count() > 0); };
    updateRemove();
    if (list->count() > 0)
        list->setCurrentRow(0);
    QObject::connect(remove, &QPushButton::clicked, &form, [list, updateRemove] {
        const int row = list->currentRow();
        if (row < 0)
            return;
        // takeItem hands the item over to the caller, so it has to be deleted here.
        delete list->takeItem(row);
        // Selects the row that moved up, or the new last one: removing row 2 of three selects row
        // 1. An emptied list gives -1, no selection.
        list->setCurrentRow(std::min(row, list->count() - 1));
        updateRemove();
    });
    QObject::connect(add, &QPushButton::clicked, &form, [&form, list, updateRemove] {
        WideString folder = BrowseForFolderDialog(
            &form, QStringLiteral("Choose a folder to add to the history list:"), {});
        if (folder.empty())
            return;
        // The separator is added before the search, so that the folder is compared in the form in
        // which it would be listed.
        folder = IncludeTrailingBackslash(folder);
        // MatchFixedString ignores letter case, so "C:/docs/" finds a listed "C:/Docs/" and no
        // second row is added.
        const auto found = list->findItems(Q(folder), Qt::MatchFixedString);
        if (found.isEmpty())
            list->addItem(Q(folder));
        // Selects the row found, or the one just appended at the end.
        list->setCurrentItem(found.isEmpty() ? list->item(list->count() - 1) : found.first());
        updateRemove();
    });
    QObject::connect(buttons, &QDialogButtonBox::accepted, &form, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &form, &QDialog::reject);
    if (form.exec() != QDialog::Accepted)
        return false;
    std::vector<WideString> items;
    for (int i = 0; i < list->count(); ++i)
        items.push_back(list->item(i)->text().toStdU16String());
    // The rows replace the whole list in the order shown.
    history.SetItems(std::move(items));
    history.Locked = locked->isChecked();
    return true;
}
