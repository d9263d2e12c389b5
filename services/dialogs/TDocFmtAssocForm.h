#pragma once
// The "Document Formats & Templates" dialog over its model, opened from the Options
// dialog and from a command.
#include "forms/TStdDlgForm.h"
#include "services/dialogs/DocFormatsTemplatesModel.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

class TDocFmtAssocForm : public TStdDlgForm
{
public:
    TDocFmtAssocForm(const TDefDocTemplates &templates, QWidget *owner = nullptr);

    const DocFormatsTemplatesModel &Model() const { return model_; }

    void LstBxClick();
    void ChangeBtnClick();
    void CmbBxChange();

    QListWidget *LstBx;
    QComboBox *CmbBx;
    QLineEdit *TemplEdt;
    QPushButton *ChangeBtn;

private:
    DocFormatsTemplatesModel model_;
};

// Runs the dialog on a copy of templates; on OK the copy comes back and the result is true.
bool ShowDocFormatsTemplatesDialog(TDefDocTemplates &templates);
