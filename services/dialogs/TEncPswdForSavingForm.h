#pragma once
// The "Specify Password" dialog for a document's new password: the view of
// SavingPasswordModel.
#include "forms/TStdDlgForm.h"
#include "platform/StringTypes.h"
#include "services/dialogs/SavingPasswordModel.h"

class QCheckBox;
class QLineEdit;
class QToolButton;
class TDoc;

class TEncPswdForSavingForm : public TStdDlgForm
{
public:
    explicit TEncPswdForSavingForm(QWidget *owner = nullptr);
    ~TEncPswdForSavingForm() override;

    QLineEdit *Edt;
    QLineEdit *Edt2;
    QToolButton *ShowBtn;
    QCheckBox *MemChkBx;

    void ButtonClick(QObject *sender, int32_t index) override;

private:
    SavingPasswordModel model_;
};

// The dialog; true on OK with the new password in UTF-8, which the caller wipes.
bool AskPasswordForSaving(AnsiString &password);
// The dialog for the document's new password, kept enciphered with it; false when
// cancelled, the document's password unchanged.
bool AskDocumentPasswordForSaving(TDoc &doc);
