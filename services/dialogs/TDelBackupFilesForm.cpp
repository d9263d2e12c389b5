/*
 * Lists the backup files of a folder with check boxes and has the model delete the checked ones.
 * The model supplies the names and does the deleting; the form only carries the check marks over.
 * The rows must stay in the order of the model's names, as the marks go back by position.
 */
#include "services/dialogs/TDelBackupFilesForm.h"

#include "forms/StdDialogLayout.h"
#include "forms/TDlgButtons.h"
#include "foundation/MessageBox.h"
#include "foundation/ModalResult.h"

#include <QListWidget>
#include <QVBoxLayout>

TDelBackupFilesForm::TDelBackupFilesForm(const WideString &folder, QWidget *owner)
    : TStdDlgForm(owner), ChkLstBx(new QListWidget), model_(folder)
{
    setWindowTitle(QStringLiteral("Delete Backup Files"));
    DlgButtons()->Button(dbOK)->setText(QStringLiteral("Delete"));
    for (const WideString &name : model_.Names()) {
        auto *item = new QListWidgetItem(
            QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size())), ChkLstBx);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Setting a state is what makes Qt draw the check box; the flag alone shows none.
        item->setCheckState(Qt::Unchecked);
    }
    auto *layout = new QVBoxLayout;
    layout->addWidget(ChkLstBx);
    SetStdDialogLayout(*this, layout);
}

void TDelBackupFilesForm::ButtonClick(QObject *sender, int32_t index)
{
    TStdDlgForm::ButtonClick(sender, index);
    if (ModalResult() != mrOk)
        return;
    std::vector<bool> checked;
    for (int row = 0; row < ChkLstBx->count(); ++row)
        checked.push_back(ChkLstBx->item(row)->checkState() == Qt::Checked);
    // One mark for each row, in the model's order: with only the second of three files checked it
    // is false, true, false. When Delete returns false, mrNone takes back the OK that the base
    // class has set.
    if (!model_.Delete(checked, {ShowInfoMessage}))
        SetModalResult(mrNone);
}

bool ShowDeleteBackupFilesDialog(const WideString &folder)
{
    TDelBackupFilesForm form(folder);
    return form.exec() == mrOk;
}
