/*
 * Asks twice for the password a document is to be saved with, starting from the one the model
 * suggests. ButtonClick lets the model check both entries and passes an accepted password on to it
 * together with the remember box. AskPasswordForSaving hands the password to its caller, while
 * AskDocumentPasswordForSaving goes on to set it in a document.
 */
#include "services/dialogs/TEncPswdForSavingForm.h"

#include "files/EncryptionPasswords.h"
#include "foundation/ModalResult.h"
#include "platform/Unicode.h"
#include "services/files/PasswordEdits.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr char kCaption[] = "Specify Password";
constexpr char kIntroduction[] =
    "Please specify the password you would like to use to open this document in future "
    "(Quillmar passwords are case sensitive).";
constexpr char kFirstCaption[] = "&Enter password:";
constexpr char kSecondCaption[] = "&Re-enter password:";
constexpr char kRememberCaption[] =
    "&Suggest this password when creating other encrypted documents.";
constexpr char kNote[] =
    "For maximum security, this password will be encrypted and stored in RAM for the current "
    "Quillmar working session only. No password will ever be saved to your disk.";

} // namespace

TEncPswdForSavingForm::TEncPswdForSavingForm(QWidget *owner)
    : TStdDlgForm(owner), Edt(NewPasswordEdit()), Edt2(NewPasswordEdit()),
      ShowBtn(NewShowPasswordButton({Edt, Edt2})),
      MemChkBx(NewRememberBox(kRememberCaption, model_.InitialRemember()))
{
    setWindowTitle(QString::fromUtf8(kCaption));
    WideString suggested = model_.InitialPassword();
    Edt->setText(QString::fromStdU16String(suggested));
    // Both boxes get the suggestion, so it can be accepted without typing it again.
    Edt2->setText(Edt->text());
    // WipeBytes counts bytes, not characters: a suggestion of 8 characters takes 16.
    WipeBytes(suggested.data(), suggested.size() * sizeof(char16_t));

    auto *introduction = new QLabel(QString::fromUtf8(kIntroduction));
    introduction->setWordWrap(true);
    auto *entries = new QFormLayout;
    entries->addRow(QString::fromUtf8(kFirstCaption), WithShowPasswordButton(Edt, ShowBtn));
    entries->addRow(QString::fromUtf8(kSecondCaption), Edt2);

    auto *form = new QVBoxLayout;
    form->addWidget(introduction);
    form->addLayout(entries);
    FinishPasswordForm(*this, form, MemChkBx, kNote, *Edt);
}

TEncPswdForSavingForm::~TEncPswdForSavingForm()
{
    // Both boxes still exist at this point; QWidget deletes its children only after this
    // destructor has run.
    Edt->clear();
    Edt2->clear();
}

void TEncPswdForSavingForm::ButtonClick(QObject *sender, int32_t index)
{
    TStdDlgForm::ButtonClick(sender, index);
    if (ModalResult() != mrOk)
        return;
    const PasswordEntryCheck check = model_.Check(EditText(*Edt), EditText(*Edt2));
    if (!check.Accepted()) {
        // Takes back the OK set by the base class, so that the user can correct the entries.
        SetModalResult(mrNone);
        ShowRefusal(check, *Edt, Edt2);
        return;
    }
    // Past the check only the first box is read. Its text is UTF-16 and is converted to UTF-8 for
    // the model.
    const RevealedPassword password(platform::WideToUtf8(EditText(*Edt)));
    model_.Accept(password.View(), MemChkBx->isChecked());
}

bool AskPasswordForSaving(AnsiString &password)
{
    TEncPswdForSavingForm form;
    return RunPasswordForm(form, *form.Edt, password);
}

bool AskDocumentPasswordForSaving(TDoc &doc)
{
    AnsiString password;
    if (!AskPasswordForSaving(password))
        return false;
    SetDocumentPassword(doc, password);
    // Wiped only after SetDocumentPassword has used it, and before the string releases its memory.
    WipeBytes(password.data(), password.size());
    return true;
}
