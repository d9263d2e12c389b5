/*
 * Asks for the password of an encrypted document that is being opened. The model judges the entry
 * in ButtonClick, and a refused one keeps the dialog from ending with OK. RunPasswordForm runs the
 * form and hands the typed password to the caller.
 */
#include "services/dialogs/TEncPswdForOpeningForm.h"

#include "foundation/ModalResult.h"
#include "services/files/PasswordEdits.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char kCaption[] = "Specify Password";
constexpr char kPrompt[] = "This document is password-protected. Specify &password:";
constexpr char kRememberCaption[] = "Try opening &all encrypted documents\nwith this password.";
constexpr char kNote[] =
    "For maximum security, this password will be encrypted and stored in RAM for the current "
    "Quillmar working session only. No password will ever be saved to your hard disk.";

} // namespace

TEncPswdForOpeningForm::TEncPswdForOpeningForm(QWidget *owner)
    : TStdDlgForm(owner), Edt(NewPasswordEdit()), ShowBtn(NewShowPasswordButton({Edt})),
      MemChkBx(NewRememberBox(kRememberCaption, model_.InitialRemember()))
{
    setWindowTitle(QString::fromUtf8(kCaption));
    auto *prompt = new QLabel(QString::fromUtf8(kPrompt));
    prompt->setBuddy(Edt);

    auto *form = new QVBoxLayout;
    form->addWidget(prompt);
    form->addWidget(WithShowPasswordButton(Edt, ShowBtn));
    FinishPasswordForm(*this, form, MemChkBx, kNote, *Edt);
}

TEncPswdForOpeningForm::~TEncPswdForOpeningForm()
{
    // The box is still alive here, as child widgets are deleted later, by the destructor of
    // QWidget.
    Edt->clear();
}

void TEncPswdForOpeningForm::ButtonClick(QObject *sender, int32_t index)
{
    TStdDlgForm::ButtonClick(sender, index);
    if (ModalResult() != mrOk)
        return;
    const PasswordEntryCheck check = model_.Check(EditText(*Edt));
    if (!check.Accepted()) {
        // The base class has already set mrOk, so a refused password has to take it back before
        // the refusal is shown; there is no second box to pass on.
        SetModalResult(mrNone);
        ShowRefusal(check, *Edt, nullptr);
        return;
    }
    // The model is told only of the remember box; the password itself goes out through
    // RunPasswordForm.
    model_.Accept(MemChkBx->isChecked());
}

bool AskPasswordForOpening(AnsiString &password)
{
    TEncPswdForOpeningForm form;
    return RunPasswordForm(form, *form.Edt, password);
}
