/*
 * Offers the free hot keys in a list and returns the one picked. The rows of the list box match
 * keys_ by index, so the box must not be sorted or filtered on its own.
 */
#include "dialogs/TChooseHotKeyForm.h"

#include "dialogs/format/FormatDialogControls.h"
#include "docwindow/hotkeys/HotKeyText.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "foundation/ModalResult.h"

#include <QListWidget>
#include <QVBoxLayout>

TChooseHotKeyForm::TChooseHotKeyForm(bool allowChords, QWidget *owner)
    : TStdDlgForm(owner), HotKeyLstBx(new QListWidget)
{
    setObjectName(QStringLiteral("TChooseHotKeyForm"));
    setWindowTitle(UiText("Choose Hot Key"));
    HotKeyLstBx->setObjectName(QStringLiteral("HotKeyLstBx"));
    GetHotKeyManager().ListFreeKeys(keys_, allowChords);
    for (const THotKeyValue key : keys_)
        HotKeyLstBx->addItem(QString::fromStdString(HotKeyToText(key)));
    // Preselects the first key; with no free keys there is no current row, and Chosen returns 0.
    HotKeyLstBx->setCurrentRow(0);
    connect(HotKeyLstBx, &QListWidget::itemDoubleClicked, this,
            [this] { ClickButton(HotKeyLstBx, 0); });
    auto *column = new QVBoxLayout(this);
    column->addWidget(HotKeyLstBx);
    LeaveRoomForButtons(*column, *this);
}

THotKeyValue TChooseHotKeyForm::Chosen() const
{
    const int row = HotKeyLstBx->currentRow();
    return row < 0 ? 0 : keys_[row];
}

bool ChooseHotKeyDialog(THotKeyValue &key, bool allowChords)
{
    TChooseHotKeyForm form(allowChords);
    // A key of 0 means nothing was chosen, so confirming an empty list counts as cancelling and
    // the caller's key is left unchanged.
    if (form.exec() != mrOk || form.Chosen() == 0)
        return false;
    key = form.Chosen();
    return true;
}
