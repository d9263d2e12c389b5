#pragma once
// The "Specify Password" dialog for opening an encrypted document: the view of
// OpeningPasswordModel.
#include "forms/TStdDlgForm.h"
#include "platform/StringTypes.h"
#include "services/dialogs/OpeningPasswordModel.h"

class QCheckBox;
class QLineEdit;
class QToolButton;

class TEncPswdForOpeningForm : public TStdDlgForm
{
public:
    explicit TEncPswdForOpeningForm(QWidget *owner = nullptr);
    ~TEncPswdForOpeningForm() override;

    QLineEdit *Edt;
    QToolButton *ShowBtn;
    QCheckBox *MemChkBx;

    void ButtonClick(QObject *sender, int32_t index) override;

private:
    OpeningPasswordModel model_;
};

// The dialog; true on OK with the typed password in UTF-8, which the caller wipes.
bool AskPasswordForOpening(AnsiString &password);
