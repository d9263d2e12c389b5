#pragma once
// The "Plain Text Files" dialog: the view of PlainTextFilesModel.
#include "forms/TStdDlgForm.h"
#include "services/dialogs/PlainTextFilesModel.h"

class QComboBox;
class QListWidget;
class QRadioButton;

class TTxtSettingsForm : public TStdDlgForm
{
public:
    TTxtSettingsForm(int32_t encoding, int32_t lineEnd, QWidget *owner = nullptr);

    QRadioButton *RadBtn1;
    QRadioButton *RadBtn2;
    QListWidget *LstBx;
    QComboBox *CRLFCmbBx;

    const PlainTextFilesModel &Model() const { return model_; }
    void ControlChange();

private:
    PlainTextFilesModel model_;
};

// The dialog on the pair; true on OK, which stores the choice in it.
bool ShowPlainTextFilesDialog(int32_t &encoding, int32_t &lineEnd);
