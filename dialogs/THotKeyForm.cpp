/*
 * Edits one item's hot key and lets OK through only if the choice is accepted. The key in
 * HotKeyEdt can come from the keyboard, from the list of unused keys or from Clear, and all three
 * end in the same value. On OK, ButtonClick passes the opening key and the new one to
 * AcceptHotKeyChoice, and ShowHotKeyDialog copies the value to its caller only after the dialog
 * has ended with mrOk.
 */
#include "dialogs/THotKeyForm.h"

#include "dialogs/HotKeyChoice.h"
#include "dialogs/TChooseHotKeyForm.h"
#include "dialogs/format/FormatDialogControls.h"
#include "docwindow/hotkeys/THotKeyEdit.h"
#include "docwindow/hotkeys/THotKeyManager.h"
#include "foundation/ModalResult.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr const char *kHelpLines = "Click the \"Hot key\" box above, and press\n"
                                   "the required hot key on your keyboard.\n"
                                   "Or click the three dots button in this dialog,\n"
                                   "to choose from the list of unused hot keys.";

} // namespace

// The key is kept in opened_ as well as in the edit, because the check on OK needs both the old
// and the new value.
THotKeyForm::THotKeyForm(THotKeyValue key, const AnsiString &itemName, bool allowChords,
                         QWidget *owner)
    : TStdDlgForm(owner), HotKeyEdt(new THotKeyEdit(GetHotKeyManager())),
      ChooseBtn(new QToolButton), ClearBtn(new QPushButton(UiText("Clear"))), opened_(key),
      itemName_(itemName), allowChords_(allowChords)
{
    setObjectName(QStringLiteral("THotKeyForm"));
    setWindowTitle(UiText("Hot Key"));
    HotKeyEdt->setObjectName(QStringLiteral("HotKeyEdt"));
    HotKeyEdt->SetValue(key);
    ChooseBtn->setObjectName(QStringLiteral("ChooseBtn"));
    ChooseBtn->setText(QStringLiteral("..."));
    ChooseBtn->setToolTip(UiText("Choose from the list of unused hot keys"));
    ClearBtn->setObjectName(QStringLiteral("ClearBtn"));
    // Keeps Enter from pressing Clear, and so wiping the key, while that button has the focus.
    ClearBtn->setAutoDefault(false);
    connect(ChooseBtn, &QToolButton::clicked, this, [this] { ChooseBtnClick(); });
    connect(ClearBtn, &QPushButton::clicked, this, [this] { HotKeyEdt->SetValue(0); });
    auto *row = new QHBoxLayout;
    row->addWidget(HotKeyEdt);
    row->addWidget(ChooseBtn);
    row->addWidget(ClearBtn);
    auto *column = new QVBoxLayout(this);
    column->addWidget(BuddyCaption("Hot key:", HotKeyEdt));
    column->addLayout(row);
    column->addWidget(new QLabel(UiText(kHelpLines)));
    LeaveRoomForButtons(*column, *this);
    HotKeyEdt->setFocus();
}

void THotKeyForm::ChooseBtnClick()
{
    // A local value, so cancelling the list leaves the edit's key alone.
    THotKeyValue key = 0;
    if (ChooseHotKeyDialog(key, allowChords_))
        HotKeyEdt->SetValue(key);
}

void THotKeyForm::ButtonClick(QObject *sender, int32_t index)
{
    // The base class must run first, as the test below reads the modal result it sets. A refused
    // choice resets the result to mrNone, which keeps the dialog open with the key still in the
    // edit.
    TStdDlgForm::ButtonClick(sender, index);
    if (ModalResult() == mrOk &&
        !AcceptHotKeyChoice(GetHotKeyManager(), opened_, HotKeyEdt->Value(), itemName_))
        SetModalResult(mrNone);
}

bool ShowHotKeyDialog(THotKeyValue &key, const AnsiString &itemName, bool allowChords)
{
    THotKeyForm form(key, itemName, allowChords);
    if (form.exec() != mrOk)
        return false;
    key = form.HotKeyEdt->Value();
    return true;
}
